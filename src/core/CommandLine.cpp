/*
 * Turns the argument list into one CommandLine value, or into a failure with its message, without
 * printing or exiting, and supplies the help, version and error texts. readCommandLine walks the
 * arguments once from left to right: each is tried as help or version, then as one of the
 * program's own options, and last as one of Qt's, which are checked and skipped. Rules that link
 * several options wait until the walk is over, as options may come in any order. The first problem
 * met ends the reading.
 */
#include "CommandLine.h"

#include "Fuels.h"
#include "Mixture.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

namespace uego {

namespace {

// Qt's own options (QGuiApplication, QApplication and the X11 platform), written with one
// dash; Qt takes them with two dashes as well.
constexpr std::array<std::string_view, 16> kQtOptionsWithValue = {
    "platform",
    "platformpluginpath",
    "platformtheme",
    "plugin",
    "qwindowgeometry",
    "geometry",
    "qwindowicon",
    "icon",
    "qwindowtitle",
    "title",
    "session",
    "style",
    "stylesheet",
    "display",
    "name",
    "qmljsdebugger",
};
// The counts given for these arrays must match their entries: one too large would add empty names,
// and a lone "--", whose name is empty once its dashes are gone, would then pass as a Qt option.
constexpr std::array<std::string_view, 6> kQtFlags = {
    "reverse", "widgetcount", "nograb", "dograb", "sync", "testability",
};

template <std::size_t N>
bool contains(const std::array<std::string_view, N> &names, std::string_view name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Starts from a fresh CommandLine, so a failed reading carries the message and none of the options
// read before it.
CommandLine failure(std::string error)
{
    CommandLine line;
    line.action = CommandLine::Action::Fail;
    line.error = std::move(error);
    return line;
}

// "WxH", each between 16 and 10000 pixels.
bool readSize(const std::string &text, int &width, int &height)
{
    const std::size_t x = text.find('x');
    // Both sides need at least one character and at most five: "1200x600" has x = 4 and 8 - 4 = 4,
    // while "100000x600" has x = 6 and is refused. The length limit also keeps std::stoi below
    // from overflowing.
    if (x == std::string::npos || x == 0 || x + 1 == text.size() || x > 5 || text.size() - x > 6)
        return false;
    const auto digits = [](std::string_view part) {
        return std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    const std::string_view view(text);
    if (!digits(view.substr(0, x)) || !digits(view.substr(x + 1)))
        return false;
    // Written before the range is checked, so the outputs are meant for use only when the result
    // is true.
    width = std::stoi(text.substr(0, x));
    height = std::stoi(text.substr(x + 1));
    return width >= 16 && height >= 16 && width <= 10000 && height <= 10000;
}

// The format a picture's name asks for: .png, or .jpg or .jpeg, in any case; nothing for
// any other name.
std::optional<CommandLine::PictureFormat> pictureFormatOf(const std::string &name)
{
    // The last dot counts, so "run.old.PNG" is a PNG. A separator after it means that the dot
    // belongs to a folder, as in "plots.v2/run", and the name has no suffix.
    const std::size_t dot = name.rfind('.');
    if (dot == std::string::npos || name.find('/', dot) != std::string::npos ||
        name.find('\\', dot) != std::string::npos)
        return std::nullopt;
    std::string suffix = name.substr(dot + 1);
    std::transform(suffix.begin(), suffix.end(), suffix.begin(), [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    });
    if (suffix == "png")
        return CommandLine::PictureFormat::Png;
    if (suffix == "jpg" || suffix == "jpeg")
        return CommandLine::PictureFormat::Jpeg;
    return std::nullopt;
}

// A lean limit: digits with at most one '.' between them (whatever the locale) and three
// decimals, an air/fuel ratio of petrol leaner than the default rich limit (11.5) and at most
// the top of the controller's range (20.0).
std::optional<double> readLeanLimit(const std::string &text)
{
    const std::optional<double> value = readDecimal(text, ".", 3);
    // The lower end is shut out and the upper one let in: a value of 11.5 is refused, 20.0
    // accepted.
    if (!value || *value <= 11.5 || *value > 20.0)
        return std::nullopt;
    return value;
}

// The data log's options (--log, --log-format, --pre-record), each with its value: false when
// `option` is not one of them; otherwise `error` says what is wrong with the value, if anything.
bool readLogOption(const std::string &option, const std::string &value, CommandLine &line,
                   std::string &error)
{
    // A wrong value still returns true, with the field left as it was: the result says only
    // whether the option is one of these, so a caller must look at `error` as well.
    if (option == "--log") {
        line.logPath = value;
    } else if (option == "--log-format") {
        if (value == "classic")
            line.logLayout = LogLayout::Classic;
        else if (value == "extended")
            line.logLayout = LogLayout::Extended;
        else
            error = "option '--log-format' needs classic or extended, not '" + value + "'";
    } else if (option == "--pre-record") {
        // `value` must not be empty: all_of passes an empty string and std::stoi would then throw;
        // readCommandLine turns empty values away first. Three digits at most keep stoi in range,
        // and anything else becomes -1, which the range test refuses, so "-5" and "0060" both end
        // in the error.
        const bool digits =
            value.size() <= 3 &&
            std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; });
        const int seconds = digits ? std::stoi(value) : -1;
        if (seconds < 0 || seconds > 600)
            error = "option '--pre-record' needs whole seconds from 0 to 600, not '" + value + "'";
        else
            line.preRecordSeconds = seconds;
    } else {
        return false;
    }
    return true;
}

} // namespace

CommandLine readCommandLine(const std::vector<std::string> &args)
{
    CommandLine line;
    bool sizeGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string &arg = args[i];
        if (arg == "--help" || arg == "-h") {
            // Whatever was read before is dropped, and whatever follows is not looked at; but a
            // bad argument further left has already ended the reading, so "--bogus --help" fails.
            line = {};
            line.action = CommandLine::Action::ShowHelp;
            return line;
        }
        if (arg == "--version") {
            line = {};
            line.action = CommandLine::Action::ShowVersion;
            return line;
        }
        // No bare file names are taken: a log to show needs --review. A lone "-" ends here as
        // well.
        if (arg.size() < 2 || arg[0] != '-')
            return failure("unexpected argument '" + arg + "'");

        // Our options with a value: "--review FILE" or "--review=FILE".
        const auto valueOf = [&](std::string_view option, std::string &value) {
            // The next argument is taken as it stands, even with a dash in front: "--review
            // --summary" reads a file called --summary. Advancing i keeps the loop from reading it
            // again.
            if (arg == option) {
                if (i + 1 == args.size())
                    return false;
                value = args[++i];
                return true;
            }
            value = arg.substr(option.size() + 1);
            return true;
        };
        // What follows the name must be '=', or "--log-format" would be taken for "--log" by its
        // beginning.
        const auto isOption = [&arg](std::string_view option) {
            return arg == option || (arg.size() > option.size() && arg.starts_with(option) &&
                                     arg[option.size()] == '=');
        };
        if (isOption("--review") || isOption("--compare") || isOption("--export") ||
            isOption("--size") || isOption("--lean-alarm") || isOption("--fuel")) {
            const std::string option = arg.substr(0, arg.find('='));
            std::string value;
            // Covers both "--review=" and an empty next argument, so the code below can count on a
            // value.
            if (!valueOf(option, value) || value.empty())
                return failure("option '" + option + "' needs a value");
            if (option == "--review") {
                line.reviewFile = value;
            } else if (option == "--compare") {
                line.compareFile = value;
            } else if (option == "--lean-alarm") {
                line.leanAlarm = readLeanLimit(value);
                if (!line.leanAlarm)
                    return failure("option '--lean-alarm' needs an air/fuel ratio above 11.5 and "
                                   "up to 20.0, written with a point, such as 15.5; not '" +
                                   value + "'");
            } else if (option == "--fuel") {
                const std::optional<FuelChoice> fuel = fuelNamed(value);
                if (!fuel)
                    return failure("option '--fuel' needs a fuel (" + fuelNamesText() +
                                   ") or a stoichiometric ratio from " +
                                   ratioNumberText(kOtherRatioLowest, ".") + " to " +
                                   ratioNumberText(kOtherRatioHighest, ".") +
                                   ", written with a point, such as 12.5; not '" + value + "'");
                line.fuel = *fuel;
            } else if (option == "--export") {
                const auto format = pictureFormatOf(value);
                if (!format)
                    return failure("option '--export' needs a picture name ending in .png, "
                                   ".jpg or .jpeg, not '" +
                                   value + "'");
                line.exportFile = value;
                line.exportFormat = *format;
            } else if (!readSize(value, line.exportWidth, line.exportHeight)) {
                return failure(
                    "option '--size' needs WIDTHxHEIGHT, 16 to 10000 pixels each, not '" + value +
                    "'");
            } else {
                // The size fields alone cannot tell a given size from the default, so the check
                // after the loop needs this flag.
                sizeGiven = true;
            }
            continue;
        }
        if (isOption("--log") || isOption("--log-format") || isOption("--pre-record")) {
            const std::string option = arg.substr(0, arg.find('='));
            std::string value;
            std::string error;
            if (!valueOf(option, value) || value.empty())
                return failure("option '" + option + "' needs a value");
            // The result is not needed: the test above has already made sure of the option.
            // `error` alone decides.
            readLogOption(option, value, line, error);
            if (!error.empty())
                return failure(error);
            continue;
        }
        if (arg == "--summary") {
            line.summary = true;
            continue;
        }
        if (arg == "--gauge" || arg == "--night") {
            (arg == "--gauge" ? line.gauge : line.night) = true;
            continue;
        }

        // From here on the argument can only be Qt's. One or two dashes are taken off, as the
        // tables hold bare names: "-style" and "--style" both become "style".
        std::string_view name(arg);
        name.remove_prefix(name.starts_with("--") ? 2 : 1);
        const std::size_t equals = name.find('=');
        // Only Qt's options with a value may have an '=' here; "-sync=1" and "--summary=1" both
        // end as unknown.
        if (equals != std::string_view::npos) {
            if (!contains(kQtOptionsWithValue, name.substr(0, equals)))
                return failure("unknown option '" + arg + "'");
            continue;
        }
        if (contains(kQtFlags, name))
            continue;
        if (!contains(kQtOptionsWithValue, name))
            return failure("unknown option '" + arg + "'");
        if (i + 1 == args.size())
            return failure("option '" + arg + "' needs a value");
        // Skips the value so that, in "-platform xcb", "xcb" is not refused as an unexpected
        // argument. It is not checked here.
        ++i;
    }
    // Only now is it certain that no --review follows. The message names one option, the first
    // that applies in the order summary, export, compare, size: "--size 800x600 --export a.png"
    // complains of --export.
    if (line.reviewFile.empty() &&
        (line.summary || !line.exportFile.empty() || sizeGiven || !line.compareFile.empty()))
        return failure(std::string(line.summary                ? "--summary"
                                   : !line.exportFile.empty()  ? "--export"
                                   : !line.compareFile.empty() ? "--compare"
                                                               : "--size") +
                       " needs --review FILE");
    if (line.summary && !line.exportFile.empty())
        return failure("--summary and --export cannot be given together");
    if (sizeGiven && line.exportFile.empty())
        return failure("--size needs --export OUT.png");
    // A review file alone decides the action; without one it stays at its default.
    if (!line.reviewFile.empty())
        line.action = CommandLine::Action::Review;
    return line;
}

// The fuel names and the ratio limits come from the same functions as the --fuel error, so the two
// agree by themselves. Other limits are typed out: a change to the lean limit's 11.5 and 20.0 or
// to the 600 seconds must be made in the reader, its error text and here. The raw strings are
// joined as they stand, so the line breaks and indents around an inserted value belong to them.
std::string commandLineHelp()
{
    // The fuels' names are the fuel table's.
    return R"(Usage: uego-monitor [OPTION]...
Shows the mixture a wideband (UEGO) exhaust-oxygen controller sends over a serial line, as
an air/fuel ratio or lambda, with a trend graph, status lamps and a data log.

  -h, --help     show this text and exit
  --version      show the version and exit

  --review FILE  show a data log the program wrote: the run as a plot over the time of day,
                 with its summary, in a window of its own (no serial port is opened)
  --compare FILE2
                 with --review: draw a second log over the first, in a second colour,
                 aligned at their starts, its summary beside the first's
  --summary      with --review: print the summary instead, one 'name: value' a line
                 (with --compare: both, each headed by its file's name)
  --export OUT.png
                 with --review: write the plot as a picture instead, without a display:
                 PNG, or JPEG for a name ending in .jpg or .jpeg (with --compare: the
                 comparison)
  --size WxH     the picture's size in pixels (default 1200x600)

  --gauge        start in the gauge view: the reading as large as the screen allows, full
                 screen (F11 or Escape leaves it)
  --night        start in the night view: the whole program in a dark palette, for driving
                 at night
  --lean-alarm LIMIT
                 turn the lean alarm on, ringing when the mixture stays leaner than LIMIT
                 for longer than a second (a fuel cut, the top of the range, rings
                 nothing): an air/fuel ratio of petrol above 11.5 and up to 20.0, written
                 with a point whatever the language (such as 15.5)
  --fuel FUEL    the fuel at start, and the one a review judges the run by (--summary
                 and --export too), petrol unless given: one of
                 )" +
           fuelNamesText() +
           R"(
                 or the stoichiometric air/fuel ratio of another fuel, from )" +
           ratioNumberText(kOtherRatioLowest, ".") + " to " +
           ratioNumberText(kOtherRatioHighest, ".") +
           R"(,
                 written with a point (such as 12.5)

  --log PATH     start logging at once, without the dialog: to the file PATH, which must
                 not exist yet (a file is never replaced), or, when PATH is a folder, to a
                 fresh uego-YYYY-MM-DD-HHMMSS.csv in it; Ctrl+L then stops the log, and
                 starts a fresh dated file in the same folder
  --log-format FORMAT
                 classic (the default): time and reading, and 'Mark N' on a marked record;
                 extended: every record also has the seconds since the log's first record
                 (three decimals) and a mark field; also the save dialog's file type
  --pre-record SECONDS
                 keep the readings of the last SECONDS (0 to 600; 0, the default, keeps
                 none) while not logging, and begin the next log with them; the Log menu's
                 'Keep the Last Minute' keeps 60

Qt's own options (-platform, -display, -style, ...) are passed on to Qt.

The program keeps no settings: every start begins on COM1, petrol, the air/fuel-ratio display
and the normal sample rate, with the lean alarm off; to have the gauge or the alarm at every
start, put the options in the desktop launcher's command. COM1 to COM8 are the links comN in
$XDG_DATA_HOME/uego-monitor/ports (by default ~/.local/share/uego-monitor/ports), or else
the serial ports the system reports, in order.

Keys: M marks the moment (Log > Mark), in a log as 'Mark N' on the record it falls on;
Ctrl+L starts or stops the log; in a review, [ and ] move to the previous and next mark.

Exit status: 0; 1 for a log that cannot be read or a picture that cannot be written; 2 for
a bad command line (a picture's name ending in anything but .png, .jpg or .jpeg among it).
)";
}

std::string commandLineVersion(const std::string &version)
{
    return "uego-monitor " + version + "\n";
}

// The message comes without program name or line end; both are added here.
std::string commandLineErrorText(const std::string &error)
{
    return "uego-monitor: " + error + "\nTry 'uego-monitor --help' for more information.\n";
}

} // namespace uego
