#include "SimOptions.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <sstream>

namespace uego::sim {

namespace {

const std::vector<std::string> kScenarios = {"demo",     "warmup", "steady", "sweep",   "sag",
                                             "badcheck", "stray",  "gaps",   "playback"};

std::optional<long long> ParseInteger(const std::string &text)
{
    long long value = 0;
    const char *end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || text.empty())
        return std::nullopt;
    return value;
}

std::optional<double> ParseNumber(const std::string &text)
{
    double value = 0;
    const char *end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || text.empty() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// One option: whether it takes a value, which scenarios use it (empty: all), and how its
// value is stored. `apply` returns an error text, empty when the value is good.
struct OptionSpec
{
    bool takesValue = true;
    std::set<std::string> scenarios;
    std::function<std::string(SimOptions &, const std::string &)> apply;
};

std::function<std::string(SimOptions &, const std::string &)>
IntegerIn(long long lo, long long hi, std::function<void(SimOptions &, long long)> store)
{
    return [=](SimOptions &o, const std::string &text) -> std::string {
        const std::optional<long long> v = ParseInteger(text);
        if (!v || *v < lo || *v > hi)
            return "must be a whole number from " + std::to_string(lo) + " to " +
                   std::to_string(hi);
        store(o, *v);
        return {};
    };
}

// A bound as the messages show it: 0, 2.5, 100.
std::string NumberText(double value)
{
    std::ostringstream text;
    text << value;
    return text.str();
}

std::function<std::string(SimOptions &, const std::string &)>
NumberAbove(double lo, bool orEqual, std::function<void(SimOptions &, double)> store)
{
    return [=](SimOptions &o, const std::string &text) -> std::string {
        const std::optional<double> v = ParseNumber(text);
        if (!v || *v < lo || (!orEqual && *v == lo))
            return std::string("must be a number ") + (orEqual ? "of at least " : "above ") +
                   NumberText(lo);
        store(o, *v);
        return {};
    };
}

const std::map<std::string, OptionSpec> &Specs()
{
    static const std::map<std::string, OptionSpec> specs = {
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
          IntegerIn(1, 8, [](SimOptions &o, long long v) { o.port = static_cast<int>(v); })}},
        {"--ports-dir",
         {true,
          {},
          [](SimOptions &o, const std::string &v) {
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
        {"--scenario",
         {true,
          {},
          [](SimOptions &o, const std::string &v) {
              if (std::find(kScenarios.begin(), kScenarios.end(), v) == kScenarios.end())
                  return std::string("must be one of demo, warmup, steady, sweep, "
                                     "sag, badcheck, stray, gaps, playback");
              o.scenario = v;
              return std::string();
          }}},
        {"--duration",
         {true, {}, NumberAbove(0, false, [](SimOptions &o, double v) { o.duration = v; })}},
        {"--seed",
         {true,
          {},
          IntegerIn(0, 4294967295LL,
                    [](SimOptions &o, long long v) { o.seed = static_cast<std::uint32_t>(v); })}},
        {"--afr",
         {true,
          {"warmup", "steady", "sag", "badcheck", "stray", "gaps"},
          IntegerIn(0, 255, [](SimOptions &o, long long v) { o.afr = static_cast<int>(v); })}},
        {"--volts",
         {true,
          {"warmup", "steady", "sweep", "sag", "badcheck", "stray", "gaps", "playback"},
          IntegerIn(0, 255, [](SimOptions &o, long long v) { o.volts = static_cast<int>(v); })}},
        {"--warmup",
         {true,
          {"warmup", "demo"},
          NumberAbove(0, true, [](SimOptions &o, double v) { o.warmup = v; })}},
        {"--min",
         {true,
          {"sweep"},
          IntegerIn(0, 253, [](SimOptions &o, long long v) { o.minAfr = static_cast<int>(v); })}},
        {"--max",
         {true,
          {"sweep"},
          IntegerIn(0, 253, [](SimOptions &o, long long v) { o.maxAfr = static_cast<int>(v); })}},
        {"--period",
         {true,
          {"sweep", "sag"},
          NumberAbove(0, false, [](SimOptions &o, double v) { o.period = v; })}},
        {"--low",
         {true,
          {"sag"},
          IntegerIn(0, 255, [](SimOptions &o, long long v) { o.lowVolts = static_cast<int>(v); })}},
        {"--share",
         {true,
          {"badcheck", "stray"},
          [](SimOptions &o, const std::string &text) {
              const std::optional<double> v = ParseNumber(text);
              if (!v || *v < 0 || *v > 1)
                  return std::string("must be a number from 0 to 1");
              o.share = *v;
              return std::string();
          }}},
        {"--gap",
         {true, {"gaps"}, NumberAbove(0, false, [](SimOptions &o, double v) { o.gap = v; })}},
        {"--every",
         {true, {"gaps"}, NumberAbove(0, false, [](SimOptions &o, double v) { o.every = v; })}},
        {"--file",
         {true,
          {"playback"},
          [](SimOptions &o, const std::string &v) {
              if (v.empty())
                  return std::string("must name a file");
              o.file = v;
              return std::string();
          }}},
        {"--loop",
         {false,
          {"playback"},
          [](SimOptions &o, const std::string &) {
              o.loop = true;
              return std::string();
          }}},
    };
    return specs;
}

std::string Join(const std::set<std::string> &names)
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

const std::vector<std::string> &ScenarioNames()
{
    return kScenarios;
}

ParsedOptions ParseOptions(const std::vector<std::string> &args)
{
    SimOptions options;
    std::vector<std::string> given; // option names, to check against the scenario at the end
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> value;
        if (name == "-h")
            name = "--help";
        if (name.rfind("--", 0) == 0) {
            if (const std::size_t eq = name.find('='); eq != std::string::npos) {
                value = name.substr(eq + 1);
                name.erase(eq);
            }
        } else {
            return {std::nullopt, "unexpected argument '" + name + "'"};
        }
        const auto spec = Specs().find(name);
        if (spec == Specs().end())
            return {std::nullopt, "unknown option '" + name + "'"};
        if (spec->second.takesValue && !value) {
            if (i + 1 >= args.size())
                return {std::nullopt, "option '" + name + "' needs a value"};
            value = args[++i];
        } else if (!spec->second.takesValue && value) {
            return {std::nullopt, "option '" + name + "' takes no value"};
        }
        if (std::string error = spec->second.apply(options, value.value_or("")); !error.empty())
            return {std::nullopt, "option '" + name + "' " + error + " (got '" + *value + "')"};
        given.push_back(name);
    }
    if (options.help)
        return {options, {}};

    for (const std::string &name : given) {
        const std::set<std::string> &scenarios = Specs().at(name).scenarios;
        if (!scenarios.empty() && !scenarios.count(options.scenario))
            return {std::nullopt, "option '" + name + "' does not apply to --scenario " +
                                      options.scenario + " (only to " + Join(scenarios) + ")"};
    }
    if (options.scenario == "playback" && options.file.empty())
        return {std::nullopt, "--scenario playback needs --file with a data log"};
    if (options.scenario == "sweep" && options.minAfr >= options.maxAfr)
        return {std::nullopt, "--min must be below --max"};
    if (options.printOnly && std::find(given.begin(), given.end(), "--port") != given.end())
        return {std::nullopt, "--print-only makes no link, so --port does not apply"};
    return {options, {}};
}

std::string HelpText()
{
    return R"(Usage: uego-sim [OPTION]...
Emulates the UEGO controller: opens a pseudo-terminal, links it as COMn for uego-monitor
and streams sensor frames (sync 0x22, mixture, volts, check) into it at the pace of a
9600-baud 8N1 line, until Ctrl-C, SIGTERM or --duration.

Where:
  --port N          link the line as COMN, N = 1..8 (default 1): the link comN in the
                    monitor's ports folder
  --ports-dir DIR   the ports folder (default $XDG_DATA_HOME/uego-monitor/ports,
                    or ~/.local/share/uego-monitor/ports)
  --print-only      make no link; print the device path and stream
  The first line on standard output is always the device path.

What:
  --scenario NAME   one of (default demo):
      demo          a short warm-up, then a varied drive with a voltage sag now and then
      warmup        warm-up code (254) for --warmup seconds (default 5), then readings
      steady        one mixture and one voltage
      sweep         a slow sweep from rich (--min) to lean (--max) and back
      sag           the supply sags below 12 V (to --low) and recovers, every --period
      badcheck      a --share of the frames (default 0.2) carry a wrong check byte
      stray         stray bytes after a --share of the frames (default 0.3)
      gaps          --gap seconds of silence (default 1.5) after every --every seconds (5)
      playback      a data log written by the monitor (--file), at the log's own pace
  --afr B           mixture byte, AFR x 10 (default 147: 14.7)      warmup steady sag
                                                                    badcheck stray gaps
  --volts B         volts byte, 0.0627 V per count (default 220: 13.8 V; 200: 12.5 V)
                                                                    all but demo
  --warmup S        seconds of warm-up code (warmup 5, demo 3)      warmup demo
  --min B, --max B  sweep limits, mixture bytes (default 110, 190)  sweep
  --period S        seconds per cycle (sweep 20, sag 12)            sweep sag
  --low B           lowest volts byte of a sag (default 170: 10.7 V) sag
  --share F         share of frames affected, 0..1                  badcheck stray
  --gap S, --every S                                                gaps
  --file F          the data log to play                            playback
  --loop            start the log over at its end                   playback

When:
  --duration S      stop after S seconds
  --seed N          seed of the random choices (default 1)
  -h, --help        show this text

Exit status: 0 when stopped or done, 1 when the line or its link cannot be made,
2 for a bad command line or an unreadable data log.

Example: uego-sim --port 1 --scenario steady --afr 147 --volts 200
         (the monitor shows 14.7 and 12.5 V)
)";
}

} // namespace uego::sim
