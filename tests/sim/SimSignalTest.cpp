// The emulator's second part: `steady` with --then-afr streams one mixture until it gets
// SIGUSR1, and the other from then on; without --then-afr the signal changes nothing.
#include "Scenario.h"
#include "SimOptions.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace uego::sim {
namespace {

std::unique_ptr<Scenario> scenarioOf(const std::vector<std::string> &args)
{
    const ParsedOptions parsed = parseOptions(args);
    EXPECT_TRUE(parsed.options) << parsed.error;
    std::string error;
    std::vector<std::string> warnings;
    return makeScenario(*parsed.options, error, warnings);
}

// The mixture byte of the next frame at line time `t`.
int mixtureAt(Scenario &scenario, double t)
{
    const std::optional<Burst> burst = scenario.next(t);
    return burst && burst->bytes.size() >= 4 ? burst->bytes[1] : -1;
}

TEST(SimSignal, SteadyThenAnotherMixtureFromTheSignalOn)
{
    const std::unique_ptr<Scenario> scenario =
        scenarioOf({"--scenario", "steady", "--afr", "120", "--then-afr", "160"});
    ASSERT_TRUE(scenario);
    EXPECT_EQ(mixtureAt(*scenario, 0.0), 120);
    EXPECT_EQ(mixtureAt(*scenario, 30.0), 120) << "however long it streams";
    EXPECT_TRUE(scenario->signalled());
    EXPECT_EQ(mixtureAt(*scenario, 30.1), 160);
    EXPECT_FALSE(scenario->signalled()) << "once only";
    EXPECT_EQ(mixtureAt(*scenario, 60.0), 160);
}

TEST(SimSignal, WithoutASecondPartTheSignalChangesNothing)
{
    const std::unique_ptr<Scenario> scenario = scenarioOf({"--scenario", "steady", "--afr", "120"});
    ASSERT_TRUE(scenario);
    EXPECT_FALSE(scenario->signalled());
    EXPECT_EQ(mixtureAt(*scenario, 1.0), 120);
}

TEST(SimSignal, ThenAfrIsForSteadyAndAByte)
{
    EXPECT_NE(
        parseOptions({"--scenario", "sweep", "--then-afr", "160"}).error.find("only to steady"),
        std::string::npos);
    EXPECT_NE(
        parseOptions({"--scenario", "steady", "--then-afr", "256"}).error.find("from 0 to 255"),
        std::string::npos);
}

} // namespace
} // namespace uego::sim
