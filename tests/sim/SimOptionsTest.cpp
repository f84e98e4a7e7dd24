/*
 * Feeds argument lists straight to parseOptions and checks what comes back, without starting the
 * emulator. A result carries either options or an error text, so the good cases look at the fields
 * and the bad ones at the absence of options and at the wording. The help text is held against
 * scenarioNames as well, so that a scenario cannot be accepted and yet go undocumented. No state
 * passes from one test to the next.
 */
#include "SimOptions.h"

#include <gtest/gtest.h>

namespace uego::sim {
namespace {

// An empty argument list is valid input. The options not given keep their defaults, and duration
// stays unset instead of taking a number.
TEST(SimOptions, DefaultsAreTheDemoOnCom1)
{
    const ParsedOptions parsed = parseOptions({});
    // ASSERT, not EXPECT: the lines below dereference options, which is empty when parsing fails.
    ASSERT_TRUE(parsed.options) << parsed.error;
    EXPECT_EQ(parsed.options->port, 1);
    EXPECT_EQ(parsed.options->scenario, "demo");
    EXPECT_FALSE(parsed.options->printOnly);
    EXPECT_FALSE(parsed.options->duration);
    EXPECT_TRUE(parsed.options->portsDir.empty());
}

TEST(SimOptions, GoodCommandLines)
{
    // A value may follow as its own argument or after an equals sign: "--afr", "147" and
    // "--volts=200" stand side by side in one command line.
    const ParsedOptions a = parseOptions({"--port", "3", "--scenario", "steady", "--afr", "147",
                                          "--volts=200", "--duration", "2.5", "--seed", "42"});
    ASSERT_TRUE(a.options) << a.error;
    EXPECT_EQ(a.options->port, 3);
    EXPECT_EQ(a.options->scenario, "steady");
    EXPECT_EQ(a.options->afr, 147);
    EXPECT_EQ(a.options->volts, 200);
    EXPECT_EQ(a.options->duration, 2.5);
    EXPECT_EQ(a.options->seed, 42u);

    // Here the forms are mixed the other way, with bare flags between options that take values, so
    // a flag must not swallow the argument behind it.
    const ParsedOptions b = parseOptions({"--print-only", "--scenario=playback", "--file",
                                          "run1.txt", "--loop", "--ports-dir", "/tmp/p"});
    ASSERT_TRUE(b.options) << b.error;
    EXPECT_TRUE(b.options->printOnly);
    EXPECT_EQ(b.options->file, "run1.txt");
    EXPECT_TRUE(b.options->loop);
    EXPECT_EQ(b.options->portsDir, "/tmp/p");

    // 4294967295 is 2^32 - 1, the largest seed accepted. The table of bad lines tries one more,
    // 4294967296, and expects a refusal.
    const ParsedOptions c = parseOptions({"--scenario", "sweep", "--min", "100", "--max", "200",
                                          "--period", "30", "--seed", "4294967295"});
    ASSERT_TRUE(c.options) << c.error;
    EXPECT_EQ(c.options->minAfr, 100);
    EXPECT_EQ(c.options->maxAfr, 200);
    EXPECT_EQ(c.options->period, 30.0);
    EXPECT_EQ(c.options->seed, 4294967295u);

    const ParsedOptions d =
        parseOptions({"--scenario", "steady", "--vanish-after", "2", "--vanish-for", "0.5"});
    ASSERT_TRUE(d.options) << d.error;
    EXPECT_EQ(d.options->vanishAfter, 2.0);
    EXPECT_EQ(d.options->vanishFor, 0.5);
    EXPECT_FALSE(d.options->keepLink);
    const ParsedOptions k = parseOptions({"--vanish-after", "2", "--keep-link"});
    ASSERT_TRUE(k.options) << k.error;
    EXPECT_TRUE(k.options->keepLink);
    // Without --vanish-for the outage lasts 3 seconds. The next check shows that vanishAfter
    // itself has no default: unset means that the line does not vanish.
    const ParsedOptions e = parseOptions({"--scenario", "demo", "--vanish-after", "1"});
    ASSERT_TRUE(e.options) << e.error;
    EXPECT_EQ(e.options->vanishFor, 3.0);
    EXPECT_FALSE(parseOptions({}).options->vanishAfter);

    // The options each new scenario takes.
    const std::vector<std::vector<std::string>> good = {
        {"--scenario", "cutshort", "--afr", "147", "--volts", "200", "--every", "1", "--gap",
         "0.1"},
        {"--scenario", "noise", "--afr", "147", "--volts", "200", "--baud", "4800", "--seed", "3"},
        {"--scenario", "straypause", "--afr", "147", "--volts", "200", "--every", "1", "--gap",
         "0.5"},
        {"--scenario", "noise", "--baud", "300"},
        {"--scenario", "noise", "--baud", "921600"},
        {"--scenario", "switchoff", "--afr", "150", "--volts", "200", "--every", "4", "--gap", "2",
         "--warmup", "1"},
        {"--scenario", "switchoff", "--vanish-after", "3"},
        {"--scenario", "drive", "--file", "drive.csv", "--volts", "200", "--loop"},
    };
    // Each row starts with "--scenario", so args[1] is the scenario's name and labels the failure.
    // The two short noise rows try both ends of the baud range, 300 and 921600.
    for (const std::vector<std::string> &args : good) {
        const ParsedOptions parsed = parseOptions(args);
        EXPECT_TRUE(parsed.options) << args[1] << ": " << parsed.error;
    }

    // Asking for help counts as a successful parse with the help flag set, not as an error.
    for (const char *help : {"--help", "-h"}) {
        const ParsedOptions h = parseOptions({help});
        ASSERT_TRUE(h.options) << help;
        EXPECT_TRUE(h.options->help);
    }
    // The help text names every scenario and option.
    for (const std::string &name : scenarioNames())
        EXPECT_NE(helpText().find("      " + name + " "), std::string::npos) << name;
    for (const char *option : {"--scenario", "--baud", "--gap", "--every", "--vanish-after",
                               "--vanish-for", "--keep-link", "--warmup"})
        EXPECT_NE(helpText().find(option), std::string::npos) << option;
}

// Every row must leave options empty and put the row's fragment into the error. For example,
// "--port", "9" has to fail with a text that holds "from 1 to 8".
TEST(SimOptions, BadCommandLinesSayWhatIsWrong)
{
    // Rows near a limit stand just outside it: 0 and 9 for ports 1 to 8, 299 for a baud rate from
    // 300. "1x" shows that trailing characters spoil a number, and "--afr" alone is refused
    // because the default scenario, demo, is the one it is checked against.
    const struct
    {
        std::vector<std::string> args;
        // A fragment of the message, not the whole of it, so the rest of the wording may change
        // without breaking the test.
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
        {{"--scenario", "drive"}, "needs --file with a recorded drive"},
        {{"--scenario", "drive", "--file", "d.csv", "--afr", "147"},
         "does not apply to --scenario drive"},
        {{"--print-only", "--port", "2"}, "--port does not apply"},
        {{"--scenario", "noise", "--baud", "9600"}, "other than 9600"},
        {{"--scenario", "noise", "--baud", "299"}, "from 300 to 921600"},
        {{"--scenario", "steady", "--baud", "4800"}, "only to noise"},
        {{"--scenario", "noise", "--gap", "1"}, "only to gaps, cutshort, straypause, switchoff"},
        {{"--scenario", "cutshort", "--warmup", "1"}, "only to demo, warmup, switchoff"},
        {{"--scenario", "cutshort", "--gap", "0"}, "above 0"},
        {{"--vanish-for", "2"}, "--vanish-for needs --vanish-after"},
        {{"--keep-link"}, "--keep-link needs --vanish-after"},
        {{"--print-only", "--vanish-after", "1", "--keep-link"}, "--keep-link does not apply"},
        {{"--vanish-after", "0"}, "above 0"},
        {{"--vanish-after", "1", "--vanish-for", "-1"}, "above 0"},
    };
    for (const auto &c : cases) {
        // The arguments joined by spaces, used only to show in a failure which row it was.
        std::string line;
        for (const std::string &a : c.args)
            line += a + " ";
        const ParsedOptions parsed = parseOptions(c.args);
        EXPECT_FALSE(parsed.options) << line;
        EXPECT_NE(parsed.error.find(c.says), std::string::npos) << line << "-> " << parsed.error;
    }
}

} // namespace
} // namespace uego::sim
