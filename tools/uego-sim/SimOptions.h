#pragma once
// uego-sim's command line.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace uego::sim {

struct SimOptions
{
    bool help = false;
    int port = 1;                   // linked as comN in the ports folder
    std::filesystem::path portsDir; // empty: the monitor's default folder
    bool printOnly = false;         // no link: print the device path only
    bool replace = false;           // stop the emulator that streams as COMn, and take over
    std::string scenario = "demo";
    std::optional<double> duration; // seconds of line time, then stop
    std::uint32_t seed = 1;

    // Scenario parameters; each is taken by the scenarios listed in the help text.
    std::optional<int> afr;       // mixture byte (AFR x 10)
    std::optional<int> thenAfr;   // steady: the mixture byte after SIGUSR1
    std::optional<int> volts;     // volts byte
    std::optional<double> warmup; // seconds of warm-up code
    int minAfr = 110;             // sweep
    int maxAfr = 190;
    std::optional<double> period; // sweep, sag: seconds per cycle
    int lowVolts = 170;           // sag: lowest volts byte
    std::optional<double> share;  // badcheck, stray: share of frames affected
    std::optional<double> gap;    // gaps, cutshort, switchoff: seconds of silence
    std::optional<double> every;  // gaps, cutshort, switchoff: seconds of frames in between
    int baud = 19200;             // noise: the controller's rate, not the line's 9600
    std::filesystem::path file;   // playback: the data log
    bool loop = false;            // playback: start over at the end

    // The line itself vanishes after `vanishAfter` seconds for `vanishFor` seconds and comes
    // back as a new pseudo-terminal (any scenario).
    std::optional<double> vanishAfter;
    double vanishFor = 3.0;
    bool keepLink = false; // the link stays meanwhile, leading to the closed device
};

struct ParsedOptions
{
    std::optional<SimOptions> options; // set when the command line is good
    std::string error;                 // otherwise what is wrong with it
};

// Parses the arguments after the program name.
ParsedOptions parseOptions(const std::vector<std::string> &args);

// The text of --help.
std::string helpText();

// The scenario names, in the order of the help text.
const std::vector<std::string> &scenarioNames();

} // namespace uego::sim
