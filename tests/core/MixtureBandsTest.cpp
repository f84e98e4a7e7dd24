// The mixture's bands and their limits: which received bytes are lean or rich, the limits in
// each unit, and what a change of units does to them; the byte the controller sends for a
// recorded air/fuel ratio.
#include "MixtureBands.h"

#include "Readings.h"

#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace uego {
namespace {

using namespace test;

// Limits as the user types them in the units shown.
MixtureLimits limitsIn(Units units, double lean, double rich)
{
    return {limitAsLambda(lean, units), limitAsLambda(rich, units)};
}

TEST(MixtureBand, ByReadingUnitsAndLimits)
{
    struct Case
    {
        const char *name;
        Units units;
        double lean;
        double rich;
        int mixture; // air/fuel ratio x 10 on the petrol scale
        MixtureBand band;
    };
    const Case cases[] = {
        {"petrol, stoichiometric", kPetrol, 15.5, 11.5, 147, MixtureBand::Normal},
        {"petrol, on the lean limit", kPetrol, 15.5, 11.5, 155, MixtureBand::Normal},
        {"petrol, just past the lean limit", kPetrol, 15.5, 11.5, 156, MixtureBand::Lean},
        {"petrol, on the rich limit", kPetrol, 15.5, 11.5, 115, MixtureBand::Normal},
        {"petrol, just past the rich limit", kPetrol, 15.5, 11.5, 114, MixtureBand::Rich},
        // 6.7 methanol is lambda 1.046875: 15.39 on the petrol scale.
        {"methanol, under the lean limit", kMethanol, 6.7, 5.0, 153, MixtureBand::Normal},
        {"methanol, past the lean limit", kMethanol, 6.7, 5.0, 154, MixtureBand::Lean},
        // 5.0 methanol is 11.48 on the petrol scale.
        {"methanol, inside the rich limit", kMethanol, 6.7, 5.0, 115, MixtureBand::Normal},
        {"methanol, past the rich limit", kMethanol, 6.7, 5.0, 114, MixtureBand::Rich},
        // 16.5 propane is 15.65 on the petrol scale.
        {"propane, under the lean limit", kPropane, 16.5, 12.1, 156, MixtureBand::Normal},
        {"propane, past the lean limit", kPropane, 16.5, 12.1, 157, MixtureBand::Lean},
        // 1.05 is 15.435 on the petrol scale: 15.5 is past it.
        {"lambda, under the lean limit", kLambda, 1.05, 0.78, 154, MixtureBand::Normal},
        {"lambda, past the lean limit", kLambda, 1.05, 0.78, 155, MixtureBand::Lean},
        // 0.78 is 11.466 on the petrol scale.
        {"lambda, inside the rich limit", kLambda, 1.05, 0.78, 115, MixtureBand::Normal},
        {"lambda, past the rich limit", kLambda, 1.05, 0.78, 114, MixtureBand::Rich},
        // The controller's range ends at 20.0: a reading there may be leaner still.
        {"top of the range, limit 20.0", kPetrol, 20.0, 11.5, 200, MixtureBand::Lean},
        {"above the top of the range", kPetrol, 20.0, 11.5, 255, MixtureBand::Lean},
        {"just under the top, limit 20.0", kPetrol, 20.0, 11.5, 199, MixtureBand::Normal},
        {"top of the range, lambda 1.40", kLambda, 1.40, 0.78, 200, MixtureBand::Lean},
        // And at 10.0 at the bottom: it may be richer still.
        {"bottom of the range, limit 10.0", kPetrol, 15.5, 10.0, 100, MixtureBand::Rich},
        {"under the bottom of the range", kPetrol, 15.5, 10.0, 0, MixtureBand::Rich},
        {"just over the bottom, limit 10.0", kPetrol, 15.5, 10.0, 101, MixtureBand::Normal},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(
            mixtureBand(static_cast<std::uint8_t>(c.mixture), limitsIn(c.units, c.lean, c.rich)),
            c.band);
    }
}

TEST(MixtureBand, DefaultLimitsAreOneMixtureShownInEachUnit)
{
    struct Case
    {
        Units units;
        const char *lean;
        const char *rich;
    };
    const Case cases[] = {
        {kPetrol, "15.5", "11.5"},
        {kMethanol, "6.7", "5.0"},
        {kPropane, "16.3", "12.1"},
        {kE85, "10.3", "7.6"},
        {{DisplayMode::AirFuelRatio, Fuel::Ethanol}, "9.5", "7.0"},
        {{DisplayMode::AirFuelRatio, Fuel::Diesel}, "15.3", "11.3"},
        {{DisplayMode::AirFuelRatio, Fuel::Cng}, "18.1", "13.5"},
        {{DisplayMode::AirFuelRatio, FuelChoice::other(12.5)}, "13.2", "9.8"},
        {kLambda, "1.05", "0.78"},
    };
    const MixtureLimits limits;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.lean);
        EXPECT_EQ(limitText(limits.leanLambda, c.units, "."), c.lean);
        EXPECT_EQ(limitText(limits.richLambda, c.units, "."), c.rich);
    }
    EXPECT_EQ(limitText(limits.leanLambda, kPetrol, ","), "15,5");

    // Petrol 15.6 (byte 156) is the first lean reading, 11.4 (114) the first rich one.
    EXPECT_EQ(mixtureBand(155, limits), MixtureBand::Normal);
    EXPECT_EQ(mixtureBand(156, limits), MixtureBand::Lean);
    EXPECT_EQ(mixtureBand(115, limits), MixtureBand::Normal);
    EXPECT_EQ(mixtureBand(114, limits), MixtureBand::Rich);
}

// The limits are one mixture: set in one unit, they read back in another as that mixture,
// and a reading's band does not change with the units shown.
TEST(MixtureBand, LimitsFollowAChangeOfUnits)
{
    const MixtureLimits limits = limitsIn(kPetrol, 16.0, 12.0);
    EXPECT_EQ(limitText(limits.leanLambda, kPetrol, "."), "16.0");
    EXPECT_EQ(limitText(limits.leanLambda, kLambda, "."), "1.09");
    EXPECT_EQ(limitText(limits.leanLambda, kMethanol, "."), "7.0");
    EXPECT_EQ(limitText(limits.leanLambda, kPropane, "."), "16.9");
    EXPECT_EQ(limitText(limits.richLambda, kLambda, "."), "0.82");

    // Typed again as shown, in any unit, it is the same limit.
    for (const Units units : {kPetrol, kMethanol, kPropane, kE85, kLambda,
                              Units{DisplayMode::AirFuelRatio, FuelChoice::other(2.0)}}) {
        const double shown = limitInUnits(limits.leanLambda, units);
        EXPECT_NEAR(limitAsLambda(shown, units), limits.leanLambda, 1e-12);
    }
    EXPECT_DOUBLE_EQ(limitInUnits(1.0, kMethanol), 6.4);
    EXPECT_DOUBLE_EQ(limitInUnits(1.0, kPropane), 15.5);
    EXPECT_DOUBLE_EQ(limitInUnits(1.0, kE85), 9.765);
    EXPECT_DOUBLE_EQ(limitAsLambda(12.5, Units{DisplayMode::AirFuelRatio, FuelChoice::other(12.5)}),
                     1.0);
    EXPECT_DOUBLE_EQ(limitAsLambda(14.7, kPetrol), 1.0);
    EXPECT_DOUBLE_EQ(limitAsLambda(0.9, kLambda), 0.9);

    // 16.0 itself is not past the limit, 16.1 is.
    EXPECT_EQ(mixtureBand(160, limits), MixtureBand::Normal);
    EXPECT_EQ(mixtureBand(161, limits), MixtureBand::Lean);
}

TEST(MixtureBand, LimitsTheUserMaySet)
{
    EXPECT_TRUE(limitsValid(MixtureLimits{}));
    EXPECT_TRUE(limitsValid(limitsIn(kPetrol, 15.0, 14.9)));
    EXPECT_FALSE(limitsValid(limitsIn(kPetrol, 14.0, 14.0))) << "lean equal to rich";
    EXPECT_FALSE(limitsValid(limitsIn(kPetrol, 12.0, 15.0))) << "lean richer than rich";
    EXPECT_FALSE(limitsValid(limitsIn(kLambda, 1.0, 0.0)));
    EXPECT_FALSE(limitsValid(MixtureLimits{std::numeric_limits<double>::infinity(), 0.8}));
}

// A recorded air/fuel ratio as the controller's byte: tenths, held within 10.0 to 20.0.
TEST(MixtureBand, TheControllersByteForARecordedRatio)
{
    const struct
    {
        double ratio;
        int mixture;
    } cases[] = {
        {14.7, 147},
        {16.1, 161},
        {15.54, 155},
        {15.56, 156},
        {19.96, 200},
        {20.0, 200},
        {22.3, 200},
        {10.0, 100},
        {9.96, 100},
        {7.4, 100},
        {0.0, 100},
        {-3.0, 100},
        {std::numeric_limits<double>::quiet_NaN(), 100},
    };
    for (const auto &c : cases)
        EXPECT_EQ(mixtureByteFor(c.ratio), c.mixture) << c.ratio;
}

} // namespace
} // namespace uego
