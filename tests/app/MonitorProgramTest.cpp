// The monitor's command line as a shell meets it: what the program prints and its exit
// status, for the cases that need no display.
#include "TempFolder.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>

namespace {

// Runs the built program through a shell and compares what comes back with table rows. The first
// test pins the exit status and the opening words: 2 for a refused command line, 1 for a log that
// cannot be read, 0 for success. The second writes one log and summarises it under several fuels,
// so that only the fuel differs between rows.
struct ProgramRun
{
    // Stays -1 if the pipe could not be opened or there was no ordinary exit, a value no row
    // expects.
    int status = -1;
    std::string output; // standard output and error together
};

ProgramRun runMonitor(const std::string &arguments)
{
    ProgramRun run;
    // The shell splits `arguments`, so a caller quotes any path in it; popen catches standard
    // output only, hence the 2>&1.
    const std::string command = std::string(UEGO_MONITOR_PROGRAM) + " " + arguments + " 2>&1";
    FILE *pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr)
        return run;
    char buffer[256];
    // Read to the end before pclose, or the program could be cut off while still writing.
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr)
        run.output += buffer;
    const int status = ::pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

TEST(MonitorProgram, ExitStatusAndWordsOfEachKindOfCommandLine)
{
    const struct
    {
        const char *arguments;
        int status;
        const char *begins;
    } cases[] = {
        {"--bogus", 2, "uego-monitor: unknown option '--bogus'\n"},
        {"--fuel e10", 2, "uego-monitor: option '--fuel' needs a fuel (petrol, "},
        {"--review run1.txt --summary --fuel 31", 2, "uego-monitor: option '--fuel' needs "},
        {"--review", 2, "uego-monitor: "},
        {"--review /nonexistent/run1.txt --summary", 1,
         "uego-monitor: cannot read /nonexistent/run1.txt"},
        {"--version", 0, "uego-monitor "},
        {"--help", 0, "Usage: uego-monitor [OPTION]...\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.arguments);
        const ProgramRun run = runMonitor(c.arguments);
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.output.rfind(c.begins, 0), 0u) << run.output;
    }
}

// --summary judges the run by --fuel: its fuel line and lean and rich shares.
TEST(MonitorProgram, TheSummaryFollowsTheFuel)
{
    const uego::test::TempFolder folder;
    const std::string log = folder / "run1.txt";
    std::FILE *file = std::fopen(log.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fputs("Brolin UEGO datalog\r\nTime,AFR/LAMBDA\r\n10:00:00,9.8\r\n10:00:00,10.5\r\n"
               "10:00:00,9.0\r\n10:00:00,12.5\r\n10:00:00,14.7\r\n",
               file);
    std::fclose(file);

    // With 12.5 and a 5 % margin the band is 11.875 to 13.125: of the five records 14.7 is lean
    // (20 %), 9.8, 10.5 and 9.0 are rich (60 %).
    const struct
    {
        const char *fuel;
        const char *lines;
    } cases[] = {
        {"", "fuel: petrol\nmargin: 5.0 %\nlean: 0.0 %\nrich: 80.0 %\n"},
        {"--fuel e85", "fuel: E85\nmargin: 5.0 %\nlean: 60.0 %\nrich: 20.0 %\n"},
        {"--fuel=CNG", "fuel: CNG\nmargin: 5.0 %\nlean: 0.0 %\nrich: 100.0 %\n"},
        {"--fuel 12.5", "fuel: other (12.5:1)\nmargin: 5.0 %\nlean: 20.0 %\nrich: 60.0 %\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.fuel);
        const ProgramRun run = runMonitor("--review '" + log + "' --summary " + c.fuel);
        EXPECT_EQ(run.status, 0);
        EXPECT_NE(run.output.find(c.lines), std::string::npos) << run.output;
    }
}

} // namespace
