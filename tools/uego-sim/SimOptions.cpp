/*
 * Turns command-line words into a filled settings struct or one error text, and builds the help. A
 * table maps each option name to whether it takes a value, which scenarios use it, and a function
 * that checks and stores the value; small factories build that function for plain numeric ranges.
 * Parsing has two stages: arguments are stored as they come, then the names given are checked
 * against the chosen scenario and each other, because the scenario may be named after the options
 * that depend on it. The first problem found ends the parse, and the caller then gets an error and
 * no settings.
 */
#include "SimOptions.h"

#include "WireProtocol.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <set>
#include <sstream>

namespace uego::sim {

namespace {

// Both the accepted values of --scenario and the order in which messages list them. A new scenario
// has to be added here to be selectable, in the option sets below for each restricted option it
// uses, and in the help text, which is written out separately.
const std::vector<std::string> kScenarios = {
    "demo", "warmup",   "steady",     "sweep", "sag",       "badcheck", "stray",
    "gaps", "cutshort", "straypause", "noise", "switchoff", "playback", "drive"};

// Accepts the text only as a whole: "147" gives 147, while "14.7", "147x", " 147" and "+147" give
// nothing. Negative numbers do parse, so the range check is left to the caller.
std::optional<long long> parseInteger(const std::string &text)
{
    long long value = 0;
    const char *end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // Each test covers a different failure: ec reports no digits or a value too big for long long,
    // and ptr short of the end means something follows the number, as the ".7" of "14.7".
    if (ec != std::errc() || ptr != end || text.empty())
        return std::nullopt;
    return value;
}

// The decimal sign is a point whatever the locale, so "2,5" stops at the comma and is refused;
// exponents such as "1e3" are accepted.
std::optional<double> parseNumber(const std::string &text)
{
    double value = 0;
    const char *end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // from_chars also reads "inf" and "nan" as valid doubles. They are refused here because a NaN
    // would slip through the callers' range checks, every comparison with it being false.
    if (ec != std::errc() || ptr != end || text.empty() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// One option: whether it takes a value, which scenarios use it (empty: all), and how its
// value is stored. `apply` returns an error text, empty when the value is good.
struct OptionSpec
{
    // Decides how the parser reads the command line: when true, the value comes from after the '='
    // or from the next argument; when false, an '=' is an error.
    bool takesValue = true;
    std::set<std::string> scenarios;
    // For an option without a value the text passed in is empty and the function must return no
    // error: the parser quotes the value in its error message, and there is none to quote.
    std::function<std::string(SimOptions &, const std::string &)> apply;
};

// Makes the `apply` function for a whole number from lo to hi, both ends included. The check is
// done on the long long, before `store` narrows it, so bounds that fit the target field keep the
// cast from changing the value.
std::function<std::string(SimOptions &, const std::string &)>
integerIn(long long lo, long long hi, std::function<void(SimOptions &, long long)> store)
{
    // Captures by copy: the function lives on in the option table long after the parameters here
    // are gone.
    return [=](SimOptions &o, const std::string &text) -> std::string {
        const std::optional<long long> v = parseInteger(text);
        if (!v || *v < lo || *v > hi)
            return "must be a whole number from " + std::to_string(lo) + " to " +
                   std::to_string(hi);
        store(o, *v);
        return {};
    };
}

// A bound as the messages show it: 0, 2.5, 100.
std::string numberText(double value)
{
    // Stream formatting drops trailing zeros, where std::to_string would show 0 as "0.000000".
    std::ostringstream text;
    text << value;
    return text.str();
}

// Makes the `apply` function for a number with a lower bound and no upper one. `orEqual` says
// whether the bound itself passes: with lo = 0, "0" is good for --warmup, where no warm-up makes
// sense, but not for --period or --duration.
std::function<std::string(SimOptions &, const std::string &)>
numberAbove(double lo, bool orEqual, std::function<void(SimOptions &, double)> store)
{
    return [=](SimOptions &o, const std::string &text) -> std::string {
        const std::optional<double> v = parseNumber(text);
        if (!v || *v < lo || (!orEqual && *v == lo))
            return std::string("must be a number ") + (orEqual ? "of at least " : "above ") +
                   numberText(lo);
        store(o, *v);
        return {};
    };
}

// The option table, keyed by the full name with its dashes. Short forms are not in it, so the
// parser has to translate them before looking up.
const std::map<std::string, OptionSpec> &specs()
{
    // Built on the first call and kept for the life of the program, so references and iterators
    // into it stay valid while parsing.
    static const std::map<std::string, OptionSpec> kSpecs = {
        {"--help",
         {false,
          {},
          [](SimOptions &o, const std::string &) {
              o.help = true;
              return std::string();
          }}},
        {"--port",
         {true,
          {},
          integerIn(1, 8, [](SimOptions &o, long long v) { o.port = static_cast<int>(v); })}},
        {"--ports-dir",
         {true,
          {},
          [](SimOptions &o, const std::string &v) {
              // An empty folder in the settings stands for the default one, so an empty value is
              // refused instead of quietly selecting that default.
              if (v.empty())
                  return std::string("must name a folder");
              o.portsDir = v;
              return std::string();
          }}},
        {"--print-only",
         {false,
          {},
          [](SimOptions &o, const std::string &) {
              o.printOnly = true;
              return std::string();
          }}},
        {"--replace",
         {false,
          {},
          [](SimOptions &o, const std::string &) {
              o.replace = true;
              return std::string();
          }}},
        {"--scenario",
         {true,
          {},
          [](SimOptions &o, const std::string &v) {
              // Checked at once, so the scenario stored is always a known name and the later
              // checks can compare it without a fallback.
              if (std::find(kScenarios.begin(), kScenarios.end(), v) == kScenarios.end()) {
                  std::string names;
                  for (const std::string &name : kScenarios)
                      names += (names.empty() ? "" : ", ") + name;
                  return "must be one of " + names;
              }
              o.scenario = v;
              return std::string();
          }}},
        {"--duration",
         {true, {}, numberAbove(0, false, [](SimOptions &o, double v) { o.duration = v; })}},
        {"--seed",
         {true,
          {},
          integerIn(0, 4294967295LL,
                    [](SimOptions &o, long long v) { o.seed = static_cast<std::uint32_t>(v); })}},
        {"--afr",
         {true,
          {"warmup", "steady", "sag", "badcheck", "stray", "gaps", "cutshort", "straypause",
           "noise", "switchoff"},
          integerIn(0, 255, [](SimOptions &o, long long v) { o.afr = static_cast<int>(v); })}},
        {"--then-afr",
         {true,
          {"steady"},
          integerIn(0, 255, [](SimOptions &o, long long v) { o.thenAfr = static_cast<int>(v); })}},
        {"--volts",
         {true,
          {"warmup", "steady", "sweep", "sag", "badcheck", "stray", "gaps", "cutshort",
           "straypause", "noise", "switchoff", "playback", "drive"},
          integerIn(0, 255, [](SimOptions &o, long long v) { o.volts = static_cast<int>(v); })}},
        {"--warmup",
         {true,
          {"warmup", "demo", "switchoff"},
          numberAbove(0, true, [](SimOptions &o, double v) { o.warmup = v; })}},
        {"--min",
         {true,
          {"sweep"},
          integerIn(0, 253, [](SimOptions &o, long long v) { o.minAfr = static_cast<int>(v); })}},
        {"--max",
         {true,
          {"sweep"},
          integerIn(0, 253, [](SimOptions &o, long long v) { o.maxAfr = static_cast<int>(v); })}},
        {"--period",
         {true,
          {"sweep", "sag"},
          numberAbove(0, false, [](SimOptions &o, double v) { o.period = v; })}},
        {"--low",
         {true,
          {"sag"},
          integerIn(0, 255, [](SimOptions &o, long long v) { o.lowVolts = static_cast<int>(v); })}},
        {"--share",
         {true,
          {"badcheck", "stray"},
          [](SimOptions &o, const std::string &text) {
              // Both ends are allowed: 0 affects no frames and 1 all of them. It has its own
              // function because numberAbove knows no upper bound.
              const std::optional<double> v = parseNumber(text);
              if (!v || *v < 0 || *v > 1)
                  return std::string("must be a number from 0 to 1");
              o.share = *v;
              return std::string();
          }}},
        {"--gap",
         {true,
          {"gaps", "cutshort", "straypause", "switchoff"},
          numberAbove(0, false, [](SimOptions &o, double v) { o.gap = v; })}},
        {"--every",
         {true,
          {"gaps", "cutshort", "straypause", "switchoff"},
          numberAbove(0, false, [](SimOptions &o, double v) { o.every = v; })}},
        {"--baud",
         {true,
          {"noise"},
          [](SimOptions &o, const std::string &text) {
              // Written out instead of using integerIn because one value inside the range, 9600,
              // is excluded as well.
              const std::optional<long long> v = parseInteger(text);
              if (!v || *v < 300 || *v > 921600 || *v == 9600)
                  return std::string("must be a whole number from 300 to 921600 other than "
                                     "9600, the line's own rate");
              o.baud = static_cast<int>(*v);
              return std::string();
          }}},
        {"--vanish-after",
         {true, {}, numberAbove(0, false, [](SimOptions &o, double v) { o.vanishAfter = v; })}},
        {"--vanish-for",
         {true, {}, numberAbove(0, false, [](SimOptions &o, double v) { o.vanishFor = v; })}},
        {"--keep-link",
         {false,
          {},
          [](SimOptions &o, const std::string &) {
              o.keepLink = true;
              return std::string();
          }}},
        {"--file",
         {true,
          {"playback", "drive"},
          [](SimOptions &o, const std::string &v) {
              // The final checks take an empty path to mean that --file was not given, so an empty
              // name must not get that far.
              if (v.empty())
                  return std::string("must name a file");
              o.file = v;
              return std::string();
          }}},
        {"--loop",
         {false,
          {"playback", "drive"},
          [](SimOptions &o, const std::string &) {
              o.loop = true;
              return std::string();
          }}},
    };
    return kSpecs;
}

// Lists a set of scenarios for an error message. A std::set iterates alphabetically, so the loop
// runs over the main list and picks the members: {demo, switchoff, warmup} comes out as "demo,
// warmup, switchoff". A name missing from the main list would be left out.
std::string join(const std::set<std::string> &names)
{
    // In the order of the help text.
    std::string out;
    for (const std::string &name : kScenarios) {
        if (!names.count(name))
            continue;
        if (!out.empty())
            out += ", ";
        out += name;
    }
    return out;
}

} // namespace

const std::vector<std::string> &scenarioNames()
{
    // Hands out a reference to the list itself, not a copy. The list is filled during static
    // initialisation, so code in another file's static initialisers cannot count on finding it
    // filled.
    return kScenarios;
}

ParsedOptions parseOptions(const std::vector<std::string> &args)
{
    // Starts from the defaults in SimOptions; optional fields stay empty unless their option is
    // given. An option given twice is applied twice, so the last value stands.
    SimOptions options;
    std::vector<std::string> given; // option names, to check against the scenario at the end
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> value;
        if (name == "-h")
            name = "--help";
        // With a start position of 0, rfind can match only at the very beginning, which makes this
        // a prefix test.
        if (name.rfind("--", 0) == 0) {
            // Splits at the first '=', so "--file=a=b" names the file "a=b". "--afr=" gives an
            // empty but present value, which the option's own check then refuses, rather than
            // taking the next argument.
            if (const std::size_t eq = name.find('='); eq != std::string::npos) {
                value = name.substr(eq + 1);
                name.erase(eq);
            }
        } else {
            return {std::nullopt, "unexpected argument '" + name + "'"};
        }
        const auto spec = specs().find(name);
        if (spec == specs().end())
            return {std::nullopt, "unknown option '" + name + "'"};
        if (spec->second.takesValue && !value) {
            if (i + 1 >= args.size())
                return {std::nullopt, "option '" + name + "' needs a value"};
            // Takes the next argument whatever it looks like and steps over it, so "--file --loop"
            // plays a file called "--loop" and does not switch looping on.
            value = args[++i];
        } else if (!spec->second.takesValue && value) {
            return {std::nullopt, "option '" + name + "' takes no value"};
        }
        // Dereferencing the value in the message relies on options without a value never reporting
        // an error; for the others it has been set above.
        if (std::string error = spec->second.apply(options, value.value_or("")); !error.empty())
            return {std::nullopt, "option '" + name + "' " + error + " (got '" + *value + "')"};
        given.push_back(name);
    }
    // Help skips the checks between options, so "--help --afr 147" works although --afr does not
    // suit the default scenario. The loop has still read every argument, so an unknown option or a
    // bad value is reported even beside --help.
    if (options.help)
        return {options, {}};

    for (const std::string &name : given) {
        // at() cannot throw here: a name enters `given` after it was found in this same table,
        // with "-h" already turned into "--help".
        const std::set<std::string> &scenarios = specs().at(name).scenarios;
        // The scenario may be the default one: "--afr 147" alone is refused because it does not
        // apply to demo. With several misplaced options, the first on the command line is named.
        if (!scenarios.empty() && !scenarios.count(options.scenario))
            return {std::nullopt, "option '" + name + "' does not apply to --scenario " +
                                      options.scenario + " (only to " + join(scenarios) + ")"};
    }
    if (options.scenario == "playback" && options.file.empty())
        return {std::nullopt, "--scenario playback needs --file with a data log"};
    if (options.scenario == "drive" && options.file.empty())
        return {std::nullopt, "--scenario drive needs --file with a recorded drive"};
    // Compares the final values, defaults included, so one option can be enough to fail: "--min
    // 195" alone meets the default maximum of 190. Equal limits are refused too.
    if (options.scenario == "sweep" && options.minAfr >= options.maxAfr)
        return {std::nullopt, "--min must be below --max"};
    // Tells an option typed by the user from a default of the same value, which the settings alone
    // cannot show for fields that are not optional, such as the port or the length of the outage.
    const auto wasGiven = [&](const char *name) {
        return std::find(given.begin(), given.end(), name) != given.end();
    };
    // An empty vanishAfter means that no outage was asked for, as --vanish-after itself accepts no
    // 0. This runs before the --print-only checks, so "--print-only --keep-link" is told about
    // --vanish-after first.
    for (const char *name : {"--vanish-for", "--keep-link"})
        if (wasGiven(name) && !options.vanishAfter)
            return {std::nullopt, std::string(name) + " needs --vanish-after"};
    if (options.keepLink && options.printOnly)
        return {std::nullopt, "--print-only makes no link, so --keep-link does not apply"};
    // Asks whether --port was typed, since the port is 1 either way: "--print-only --port 1" is
    // refused, while plain "--print-only" passes.
    if (options.printOnly && wasGiven("--port"))
        return {std::nullopt, "--print-only makes no link, so --port does not apply"};
    if (options.printOnly && options.replace)
        return {std::nullopt, "--print-only makes no link, so --replace does not apply"};
    return {options, {}};
}

std::string helpText()
{
    // The wire protocol's figures as the monitor's own header gives them.
    char sync[8];
    // "0x" and two hex digits with the closing zero take 5 of the 8 bytes.
    std::snprintf(sync, sizeof sync, "0x%02X", kSyncByte);
    char voltsPerCount[16];
    // Converts a single count to get the step per count shown beside --volts, so that figure
    // follows the conversion the monitor uses.
    std::snprintf(voltsPerCount, sizeof voltsPerCount, "%.4f", supplyVoltsFromByte(1));
    // The sync byte, the warm-up code and the volts step are spliced in; the other figures, such
    // as defaults and ranges, are plain text and must be changed by hand along with SimOptions and
    // the option table. A raw string ends at the first parenthesis followed by a quote, so where a
    // value stands in parentheses the closing one is the first character of the next piece.
    return R"(Usage: uego-sim [OPTION]...
Emulates the UEGO controller: opens a pseudo-terminal, links it as COMn for uego-monitor
and streams sensor frames (sync )" +
           std::string(sync) + R"(, mixture, volts, check) into it at the pace of a
9600-baud 8N1 line, until Ctrl-C, SIGTERM or --duration.

Where:
  --port N          link the line as COMN, N = 1..8 (default 1): the link comN in the
                    monitor's ports folder
  --ports-dir DIR   the ports folder (default $XDG_DATA_HOME/uego-monitor/ports,
                    or ~/.local/share/uego-monitor/ports)
  --print-only      make no link; print the device path and stream
  --replace         if another uego-sim streams as COMN, stop it and take COMN over
                    (without it, a second uego-sim on a port refuses to start)
  The first line on standard output is always the device path.

What:
  --scenario NAME   one of (default demo):
      demo          a short warm-up, then a varied drive with a voltage sag now and then
      warmup        warm-up code ()" +
           std::to_string(kWarmupCode) +
           R"() for --warmup seconds (default 5), then readings
      steady        one mixture and one voltage; with --then-afr, another mixture
                    from the moment the emulator gets SIGUSR1 (kill -USR1 PID) on
      sweep         a slow sweep from rich (--min) to lean (--max) and back
      sag           the supply sags below 12 V (to --low) and recovers, every --period
      badcheck      a --share of the frames (default 0.2) carry a wrong check byte
      stray         stray bytes after a --share of the frames (default 0.3)
      gaps          --gap seconds of silence (default 1.5) after every --every seconds (5)
      cutshort      every --every seconds (default 2) a frame cut short after its 1st,
                    2nd or 3rd byte in turn, then --gap seconds of silence (0.2); the cut
                    frames begin 22 9F 1F, which a receiver that repeats the last byte read
                    into a silence would take for 15.9 (22 9F 9F 9F or 22 9F 1F 1F)
      straypause    every --every seconds (default 2) one stray byte, 22 and 55 in turn,
                    then --gap seconds of silence (1), as a glitch before a pause
      noise         garbage only: a controller at --baud (default 19200) as a 9600-baud
                    receiver sees it, paced like the line; no frame in it passes the
                    check (far above 9600 baud the receiver may find few bytes)
      switchoff     the controller is switched off mid-frame every --every seconds
                    (default 5), after its 2nd, 3rd or 1st byte in turn, stays off for
                    --gap seconds (3), then streams again, after --warmup seconds (0) of
                    warm-up code
      playback      a data log written by the monitor (--file), at the log's own pace;
                    point or comma decimals, the reading quoted or not
      drive         a recorded drive (--file): a CSV file whose first line names its
                    columns, among them t_seconds and afr_petrol (the air/fuel ratio on
                    the petrol scale), played at its own timing; a ratio beyond the
                    controller's range reads as its end (10.0 or 20.0), a pause of over
                    a second in the times is silence (at most 5 s)
  --afr B           mixture byte, AFR x 10 (default 147: 14.7)      warmup steady sag
                                                                    badcheck stray gaps
                                                                    cutshort straypause
                                                                    noise switchoff
  --then-afr B      mixture byte once SIGUSR1 has come (none: no change) steady
  --volts B         volts byte, )" +
           std::string(voltsPerCount) +
           R"( V per count (default 220: 13.8 V; 200: 12.5 V)
                                                                    all but demo
  --warmup S        seconds of warm-up code (warmup 5, demo 3,      warmup demo switchoff
                    switchoff 0 after each switch-on)
  --min B, --max B  sweep limits, mixture bytes (default 110, 190)  sweep
  --period S        seconds per cycle (sweep 20, sag 12)            sweep sag
  --low B           lowest volts byte of a sag (default 170: 10.7 V) sag
  --share F         share of frames affected, 0..1                  badcheck stray
  --gap S, --every S                                                gaps cutshort
                                                                    straypause switchoff
  --baud N          the controller's rate, 300..921600, not 9600    noise
  --file F          the data log or the drive to play               playback drive
  --loop            start over at the end                           playback drive

The line:
  --vanish-after S  after S seconds the line vanishes, as an unplugged USB adapter: the
                    comN link is removed and the pseudo-terminal closed (the monitor's
                    open port sees a hang-up)
  --vanish-for S    ... for S seconds (default 3); then a new pseudo-terminal, with a new
                    device path, is linked as comN again and the scenario goes on where
                    its time has got to. Its path is printed as a new line on standard
                    output; standard error says "line vanished" and "line back".
  --keep-link       while the line is away, leave the comN link in place, leading to the
                    closed device (a monitor then finds no other port under COMn)

When:
  --duration S      stop after S seconds
  --seed N          seed of the random choices (default 1)
  -h, --help        show this text

Exit status: 0 when stopped or done, 1 when the line or its link cannot be made,
2 for a bad command line, an unreadable data log or drive, or a port another uego-sim
streams on.

Examples: uego-sim --port 1 --scenario steady --afr 147 --volts 200
          (the monitor shows 14.7 and 12.5 V)
          uego-sim --scenario steady --vanish-after 2 --vanish-for 3
          (14.7 for 2 s, the line gone for 3 s, then 14.7 on a new device)
)";
}

} // namespace uego::sim
