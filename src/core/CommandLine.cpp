#include "CommandLine.h"

#include <algorithm>
#include <array>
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
constexpr std::array<std::string_view, 6> kQtFlags = {
    "reverse", "widgetcount", "nograb", "dograb", "sync", "testability",
};

template <std::size_t N>
bool Contains(const std::array<std::string_view, N> &names, std::string_view name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

CommandLine Failure(std::string error)
{
    return {CommandLine::Action::Fail, std::move(error)};
}

} // namespace

CommandLine ReadCommandLine(const std::vector<std::string> &args)
{
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string &arg = args[i];
        if (arg == "--help" || arg == "-h")
            return {CommandLine::Action::ShowHelp, {}};
        if (arg == "--version")
            return {CommandLine::Action::ShowVersion, {}};
        if (arg.size() < 2 || arg[0] != '-')
            return Failure("unexpected argument '" + arg + "'");

        std::string_view name(arg);
        name.remove_prefix(name.starts_with("--") ? 2 : 1);
        const std::size_t equals = name.find('=');
        if (equals != std::string_view::npos) {
            if (!Contains(kQtOptionsWithValue, name.substr(0, equals)))
                return Failure("unknown option '" + arg + "'");
            continue;
        }
        if (Contains(kQtFlags, name))
            continue;
        if (!Contains(kQtOptionsWithValue, name))
            return Failure("unknown option '" + arg + "'");
        if (i + 1 == args.size())
            return Failure("option '" + arg + "' needs a value");
        ++i;
    }
    return {};
}

std::string CommandLineHelp()
{
    return R"(Usage: uego-monitor [OPTION]...
Shows the mixture a wideband (UEGO) exhaust-oxygen controller sends over a serial line, as
an air/fuel ratio or lambda, with a trend graph, status lamps and a data log.

  -h, --help     show this text and exit
  --version      show the version and exit

Qt's own options (-platform, -display, -style, ...) are passed on to Qt.

The program keeps no settings: every start begins on COM1, petrol, the air/fuel-ratio display
and the normal sample rate. COM1 to COM8 are the links comN in
$XDG_DATA_HOME/uego-monitor/ports (by default ~/.local/share/uego-monitor/ports), or else
the serial ports the system reports, in order.

Exit status: 0, or 2 for a bad command line.
)";
}

std::string CommandLineVersion(const std::string &version)
{
    return "uego-monitor " + version + "\n";
}

std::string CommandLineErrorText(const std::string &error)
{
    return "uego-monitor: " + error + "\nTry 'uego-monitor --help' for more information.\n";
}

} // namespace uego
