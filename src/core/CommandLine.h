#pragma once
// The program's command line: --help and --version, the review of a data log (--review FILE,
// perhaps compared with a second, --compare FILE2, with --summary or --export OUT.png|OUT.jpg
// [--size WxH]), the monitor's view and alarm at start (--gauge, --night, --lean-alarm LIMIT),
// the fuel at start and the review's (--fuel NAME|RATIO), the data log at start (--log PATH,
// --log-format classic|extended, --pre-record SECONDS), plus the options Qt itself reads
// (-platform, -display, -style, ...), which are let through for QApplication to take.
// Plain C++, read before QApplication exists, so that --help, --version and --summary need no
// display.

#include "LogFormat.h"
#include "Units.h"

#include <optional>
#include <string>
#include <vector>

namespace uego {

struct CommandLine
{
    enum class Action
    {
        Run,
        ShowHelp,
        ShowVersion,
        Review, // `reviewFile`: in a window, or as a summary or a picture
        Fail,   // `error` says why
    };
    Action action = Action::Run;
    std::string error;

    std::string reviewFile;
    std::string compareFile; // a second run drawn over the first, its summary beside it
    bool summary = false;    // print the summary and exit
    std::string exportFile;  // write the plot as a picture and exit
    enum class PictureFormat
    {
        Png,
        Jpeg, // a name ending in .jpg or .jpeg
    };
    PictureFormat exportFormat = PictureFormat::Png;
    int exportWidth = 1200; // its size in pixels
    int exportHeight = 600;

    bool gauge = false; // start in the gauge view
    bool night = false; // the night view: the whole program in a dark palette
    // The lean limit as an air/fuel ratio of petrol, the units shown at start: the alarm is on.
    std::optional<double> leanAlarm;
    // The fuel at start, and the review's: a fuel's name or a ratio for Other.
    FuelChoice fuel;

    // The data log: started at once without the dialog, to a file or a fresh dated name in a
    // folder; its form; the seconds of readings kept before START (0: none).
    std::string logPath;
    LogLayout logLayout = LogLayout::Classic;
    int preRecordSeconds = 0;
};

// Reads the arguments after the program's name, left to right: the first --help or
// --version decides; the first argument that is neither ours nor Qt's is an error.
CommandLine readCommandLine(const std::vector<std::string> &args);

std::string commandLineHelp();
std::string commandLineVersion(const std::string &version);
// The error line and a hint, for standard error.
std::string commandLineErrorText(const std::string &error);

inline constexpr int kExitBadCommandLine = 2;
// A log to review that cannot be read, or a picture that cannot be written.
inline constexpr int kExitUnreadableLog = 1;

} // namespace uego
