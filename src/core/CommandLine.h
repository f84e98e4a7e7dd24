#pragma once
// The program's command line: --help and --version, plus the options Qt itself reads
// (-platform, -display, -style, ...), which are let through for QApplication to take.
// Plain C++, read before QApplication exists, so that --help and --version need no display.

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
        Fail, // `error` says why
    };
    Action action = Action::Run;
    std::string error;
};

// Reads the arguments after the program's name, left to right: the first --help or
// --version decides; the first argument that is neither ours nor Qt's is an error.
CommandLine ReadCommandLine(const std::vector<std::string> &args);

std::string CommandLineHelp();
std::string CommandLineVersion(const std::string &version);
// The error line and a hint, for standard error.
std::string CommandLineErrorText(const std::string &error);

inline constexpr int kExitBadCommandLine = 2;

} // namespace uego
