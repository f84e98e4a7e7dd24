// The program's command line: what it does for each kind of argument list.
#include "CommandLine.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Action = uego::CommandLine::Action;

struct Case
{
    std::vector<std::string> args;
    Action action;
    std::string error;
};

TEST(CommandLineTest, EachArgumentListGivesItsAction)
{
    const std::vector<Case> cases = {
        {{}, Action::Run, ""},
        {{"--help"}, Action::ShowHelp, ""},
        {{"-h"}, Action::ShowHelp, ""},
        {{"--version"}, Action::ShowVersion, ""},
        // The first of --help and --version decides; what follows is not read.
        {{"--version", "--help"}, Action::ShowVersion, ""},
        {{"--help", "--bogus"}, Action::ShowHelp, ""},
        // Qt's own options pass, with their values, one dash or two, or value after '='.
        {{"-platform", "offscreen"}, Action::Run, ""},
        {{"--platform", "xcb", "-style=Fusion", "-reverse"}, Action::Run, ""},
        {{"-display", ":1", "-name", "tuner", "--version"}, Action::ShowVersion, ""},
        // A value is not read as an option.
        {{"-qwindowtitle", "--help"}, Action::Run, ""},
        // Anything else is an error, named in the message.
        {{"--bogus"}, Action::Fail, "unknown option '--bogus'"},
        {{"-v"}, Action::Fail, "unknown option '-v'"},
        {{"--versions"}, Action::Fail, "unknown option '--versions'"},
        {{"--help=1"}, Action::Fail, "unknown option '--help=1'"},
        {{"-reverse=1"}, Action::Fail, "unknown option '-reverse=1'"},
        {{"run1.txt"}, Action::Fail, "unexpected argument 'run1.txt'"},
        {{"-"}, Action::Fail, "unexpected argument '-'"},
        {{""}, Action::Fail, "unexpected argument ''"},
        {{"-platform", "offscreen", "--bogus", "--help"}, Action::Fail, "unknown option '--bogus'"},
        {{"-platform"}, Action::Fail, "option '-platform' needs a value"},
    };
    for (const Case &c : cases) {
        std::string shown;
        for (const std::string &arg : c.args)
            shown += "[" + arg + "]";
        SCOPED_TRACE(shown);
        const uego::CommandLine line = uego::ReadCommandLine(c.args);
        EXPECT_EQ(line.action, c.action);
        EXPECT_EQ(line.error, c.error);
    }
}

TEST(CommandLineTest, TextsForTheTerminal)
{
    EXPECT_EQ(uego::CommandLineVersion("1.2.3"), "uego-monitor 1.2.3\n");
    EXPECT_EQ(uego::CommandLineErrorText("unknown option '--bogus'"),
              "uego-monitor: unknown option '--bogus'\n"
              "Try 'uego-monitor --help' for more information.\n");
    const std::string help = uego::CommandLineHelp();
    EXPECT_EQ(help.rfind("Usage: uego-monitor [OPTION]...\n", 0), 0u);
    for (const char *option : {"--help", "--version", "-platform"})
        EXPECT_NE(help.find(option), std::string::npos) << option;
    EXPECT_EQ(uego::kExitBadCommandLine, 2);
}

} // namespace
