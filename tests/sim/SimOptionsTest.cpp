#include "SimOptions.h"

#include <gtest/gtest.h>

namespace uego::sim {
namespace {

TEST(SimOptions, DefaultsAreTheDemoOnCom1)
{
    const ParsedOptions parsed = ParseOptions({});
    ASSERT_TRUE(parsed.options) << parsed.error;
    EXPECT_EQ(parsed.options->port, 1);
    EXPECT_EQ(parsed.options->scenario, "demo");
    EXPECT_FALSE(parsed.options->printOnly);
    EXPECT_FALSE(parsed.options->duration);
    EXPECT_TRUE(parsed.options->portsDir.empty());
}

TEST(SimOptions, GoodCommandLines)
{
    const ParsedOptions a = ParseOptions({"--port", "3", "--scenario", "steady", "--afr", "147",
                                          "--volts=200", "--duration", "2.5", "--seed", "42"});
    ASSERT_TRUE(a.options) << a.error;
    EXPECT_EQ(a.options->port, 3);
    EXPECT_EQ(a.options->scenario, "steady");
    EXPECT_EQ(a.options->afr, 147);
    EXPECT_EQ(a.options->volts, 200);
    EXPECT_EQ(a.options->duration, 2.5);
    EXPECT_EQ(a.options->seed, 42u);

    const ParsedOptions b = ParseOptions({"--print-only", "--scenario=playback", "--file",
                                          "run1.txt", "--loop", "--ports-dir", "/tmp/p"});
    ASSERT_TRUE(b.options) << b.error;
    EXPECT_TRUE(b.options->printOnly);
    EXPECT_EQ(b.options->file, "run1.txt");
    EXPECT_TRUE(b.options->loop);
    EXPECT_EQ(b.options->portsDir, "/tmp/p");

    const ParsedOptions c = ParseOptions({"--scenario", "sweep", "--min", "100", "--max", "200",
                                          "--period", "30", "--seed", "4294967295"});
    ASSERT_TRUE(c.options) << c.error;
    EXPECT_EQ(c.options->minAfr, 100);
    EXPECT_EQ(c.options->maxAfr, 200);
    EXPECT_EQ(c.options->period, 30.0);
    EXPECT_EQ(c.options->seed, 4294967295u);

    for (const char *help : {"--help", "-h"}) {
        const ParsedOptions h = ParseOptions({help});
        ASSERT_TRUE(h.options) << help;
        EXPECT_TRUE(h.options->help);
    }
    EXPECT_NE(HelpText().find("--scenario"), std::string::npos);
}

TEST(SimOptions, BadCommandLinesSayWhatIsWrong)
{
    const struct
    {
        std::vector<std::string> args;
        const char *says;
    } cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"stray"}, "unexpected argument 'stray'"},
        {{"--port"}, "'--port' needs a value"},
        {{"--port", "0"}, "from 1 to 8"},
        {{"--port", "9"}, "from 1 to 8"},
        {{"--port", "1x"}, "from 1 to 8"},
        {{"--scenario", "nope"}, "must be one of"},
        {{"--duration", "0"}, "above 0"},
        {{"--duration", "-3"}, "above 0"},
        {{"--duration", "soon"}, "above 0"},
        {{"--scenario", "steady", "--afr", "256"}, "from 0 to 255"},
        {{"--scenario", "steady", "--volts", "-1"}, "from 0 to 255"},
        {{"--scenario", "sweep", "--min", "254"}, "from 0 to 253"},
        {{"--scenario", "sweep", "--min", "150", "--max", "150"}, "--min must be below --max"},
        {{"--scenario", "badcheck", "--share", "1.5"}, "from 0 to 1"},
        {{"--seed", "4294967296"}, "from 0 to 4294967295"},
        {{"--print-only=yes"}, "takes no value"},
        {{"--scenario", "steady", "--file", "x.txt"}, "does not apply to --scenario steady"},
        {{"--afr", "147"}, "does not apply to --scenario demo"},
        {{"--scenario", "demo", "--share", "0.1"}, "only to badcheck, stray"},
        {{"--scenario", "playback"}, "needs --file"},
        {{"--print-only", "--port", "2"}, "--port does not apply"},
    };
    for (const auto &c : cases) {
        std::string line;
        for (const std::string &a : c.args)
            line += a + " ";
        const ParsedOptions parsed = ParseOptions(c.args);
        EXPECT_FALSE(parsed.options) << line;
        EXPECT_NE(parsed.error.find(c.says), std::string::npos) << line << "-> " << parsed.error;
    }
}

} // namespace
} // namespace uego::sim
