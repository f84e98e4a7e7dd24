// The data log's options at start: --log, --log-format and --pre-record, good and bad.
#include "CommandLine.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace uego {
namespace {

// Each row is a whole argument list, parsed from scratch, so a setting cannot carry over from one
// row to the next. Both spellings are covered, "--log X" and "--log=X", as well as several options
// together.
TEST(LogOptions, EachArgumentListGivesItsLogSettingsOrItsError)
{
    const struct
    {
        // Already split as a shell would hand them over: "--log=run 1.csv" is one argument with a
        // blank in it. After a bare "--log" the next argument is taken as the value even when it
        // starts with a dash, as "-odd.csv" does.
        std::vector<std::string> args;
        std::string logPath;
        LogLayout layout;
        int preRecord;
        std::string error; // empty: the monitor runs
    } cases[] = {
        // By default: no log at start, the classic form, nothing kept before START.
        {{}, "", LogLayout::Classic, 0, ""},
        {{"--log", "/home/me/runs"}, "/home/me/runs", LogLayout::Classic, 0, ""},
        {{"--log=run 1.csv"}, "run 1.csv", LogLayout::Classic, 0, ""},
        {{"--log", "-odd.csv"}, "-odd.csv", LogLayout::Classic, 0, ""},
        {{"--log-format", "extended"}, "", LogLayout::Extended, 0, ""},
        {{"--log-format=classic"}, "", LogLayout::Classic, 0, ""},
        {{"--pre-record", "30"}, "", LogLayout::Classic, 30, ""},
        {{"--pre-record=0"}, "", LogLayout::Classic, 0, ""},
        {{"--pre-record", "600"}, "", LogLayout::Classic, 600, ""},
        {{"--log", "runs", "--log-format", "extended", "--pre-record", "60", "--gauge"},
         "runs",
         LogLayout::Extended,
         60,
         ""},
        // Usage errors, each named.
        {{"--log"}, "", LogLayout::Classic, 0, "option '--log' needs a value"},
        {{"--log="}, "", LogLayout::Classic, 0, "option '--log' needs a value"},
        {{"--log-format", "csv"},
         "",
         LogLayout::Classic,
         0,
         "option '--log-format' needs classic or extended, not 'csv'"},
        {{"--log-format", "Extended"},
         "",
         LogLayout::Classic,
         0,
         "option '--log-format' needs classic or extended, not 'Extended'"},
        {{"--log-format"}, "", LogLayout::Classic, 0, "option '--log-format' needs a value"},
        {{"--pre-record"}, "", LogLayout::Classic, 0, "option '--pre-record' needs a value"},
        {{"--logs", "runs"}, "", LogLayout::Classic, 0, "unknown option '--logs'"},
    };
    for (const auto &c : cases) {
        std::string shown;
        // Brackets show where each argument begins and ends: {"--log", "runs"} is traced as
        // "[--log][runs]".
        for (const std::string &arg : c.args)
            shown += "[" + arg + "]";
        SCOPED_TRACE(shown);
        const CommandLine line = readCommandLine(c.args);
        EXPECT_EQ(line.error, c.error);
        EXPECT_EQ(line.action,
                  c.error.empty() ? CommandLine::Action::Run : CommandLine::Action::Fail);
        // On a usage error only the message and the action are checked; the path, layout and
        // seconds in such a row are fillers and promise nothing about the parsed values.
        if (!c.error.empty())
            continue;
        EXPECT_EQ(line.logPath, c.logPath);
        EXPECT_EQ(line.logLayout, c.layout);
        EXPECT_EQ(line.preRecordSeconds, c.preRecord);
    }
}

TEST(LogOptions, PreRecordTakesWholeSecondsFromZeroTo600)
{
    // 601 is one past the top, while 600 is accepted in the test above. " 30" and "+30" are forms
    // that strtol would take, and "30s" and "1.5" begin with a valid number, so the whole text has
    // to be digits.
    for (const char *seconds : {"601", "-1", "1000", "30s", "1.5", " 30", "+30", "1e2", "x"}) {
        SCOPED_TRACE(seconds);
        const CommandLine line = readCommandLine({"--pre-record", seconds});
        EXPECT_EQ(line.action, CommandLine::Action::Fail);
        // The message quotes the value exactly as typed, including the leading blank of " 30".
        EXPECT_EQ(line.error, std::string("option '--pre-record' needs whole seconds from 0 to "
                                          "600, not '") +
                                  seconds + "'");
    }
    // The exit status is pinned as a number because scripts that start the program can depend on
    // it.
    EXPECT_EQ(kExitBadCommandLine, 2);
}

TEST(LogOptions, TheHelpNamesThem)
{
    // Searched for pieces rather than compared whole, so the help can be reworded as long as the
    // option names, the file name pattern and the menu text stay.
    const std::string help = commandLineHelp();
    for (const char *option : {"--log PATH", "--log-format FORMAT", "--pre-record SECONDS",
                               "uego-YYYY-MM-DD-HHMMSS.csv", "Keep the Last Minute"})
        EXPECT_NE(help.find(option), std::string::npos) << option;
}

} // namespace
} // namespace uego
