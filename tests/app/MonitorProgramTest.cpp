// The monitor's command line as a shell meets it: what the program prints and its exit
// status, for the cases that need no display.
#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>

namespace {

struct ProgramRun
{
    int status = -1;
    std::string output; // standard output and error together
};

ProgramRun runMonitor(const std::string &arguments)
{
    ProgramRun run;
    const std::string command = std::string(UEGO_MONITOR_PROGRAM) + " " + arguments + " 2>&1";
    FILE *pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr)
        return run;
    char buffer[256];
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

} // namespace
