// The gauge's trend strip: its scale in each unit, where samples land on it, the off-scale
// ones pinned to an edge, the gaps, and the minute of samples its ring keeps.
#include "TrendStrip.h"

#include "Readings.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace uego {
namespace {

using namespace test;

LiveReading silent()
{
    LiveReading live = received(147);
    live.linkAlive = false;
    return live;
}

LiveReading warmingUp()
{
    return received(254);
}

std::vector<std::string> labels(const TrendScale &scale)
{
    std::vector<std::string> texts;
    for (const TrendTick &tick : scale.ticks)
        texts.push_back(tick.label);
    return texts;
}

TEST(TrendScale, LabelledForEveryFuelAndLambda)
{
    struct Case
    {
        const char *name;
        Units units;
        const char *decimalSymbol;
        double low;
        double high;
        std::vector<std::string> labels;
    };
    const Case cases[] = {
        {"petrol", kPetrol, ".", 10.0, 18.0, {"10", "12", "14", "16", "18"}},
        {"methanol", kMethanol, ".", 4.0, 8.0, {"4", "5", "6", "7", "8"}},
        {"propane", kPropane, ".", 11.0, 19.0, {"11", "13", "15", "17", "19"}},
        // The same mixtures as lambda's scale, at each fuel's ratio.
        {"E85", kE85, ".", 7.0, 12.0, {"7", "8", "9", "10", "11", "12"}},
        {"ethanol",
         {DisplayMode::AirFuelRatio, Fuel::Ethanol},
         ".",
         6.0,
         11.0,
         {"6", "7", "8", "9", "10", "11"}},
        {"diesel",
         {DisplayMode::AirFuelRatio, Fuel::Diesel},
         ".",
         10.0,
         18.0,
         {"10", "12", "14", "16", "18"}},
        {"CNG",
         {DisplayMode::AirFuelRatio, Fuel::Cng},
         ".",
         12.0,
         22.0,
         {"12", "14", "16", "18", "20", "22"}},
        {"other, 12.5",
         {DisplayMode::AirFuelRatio, FuelChoice::other(12.5)},
         ",",
         9.0,
         15.0,
         {"9", "11", "13", "15"}},
        {"other, 2.0",
         {DisplayMode::AirFuelRatio, FuelChoice::other(2.0)},
         ".",
         1.0,
         3.0,
         {"1", "2", "3"}},
        {"other, 30.0",
         {DisplayMode::AirFuelRatio, FuelChoice::other(30.0)},
         ".",
         21.0,
         36.0,
         {"21", "26", "31", "36"}},
        {"lambda", kLambda, ".", 0.7, 1.2, {"0.7", "0.8", "0.9", "1.0", "1.1", "1.2"}},
        {"lambda, decimal comma",
         kLambda,
         ",",
         0.7,
         1.2,
         {"0,7", "0,8", "0,9", "1,0", "1,1", "1,2"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const TrendScale scale = trendScale(c.units, c.decimalSymbol);
        EXPECT_DOUBLE_EQ(scale.low, c.low);
        EXPECT_DOUBLE_EQ(scale.high, c.high);
        EXPECT_EQ(labels(scale), c.labels);
        // From the bottom edge to the top, evenly.
        const std::size_t n = scale.ticks.size();
        for (std::size_t i = 0; i < n; ++i)
            EXPECT_DOUBLE_EQ(scale.ticks[i].y, static_cast<double>(i) / (n - 1));
    }
    EXPECT_NEAR(trendScale(kLambda, ".").ticks[3].value, 1.0, 1e-12);
}

// One sample, plotted at once: where it lands and whether it is off the scale.
TEST(TrendStrip, PlacesEachReadingOnTheScaleOrPinsItToAnEdge)
{
    struct Case
    {
        const char *name;
        Units units;
        int mixture;
        double y;
        ScaleSide side;
    };
    const Case cases[] = {
        {"petrol 14.0, mid-scale", kPetrol, 140, 0.5, ScaleSide::Within},
        {"petrol 10.0, bottom edge", kPetrol, 100, 0.0, ScaleSide::Within},
        {"petrol 18.0, top edge", kPetrol, 180, 1.0, ScaleSide::Within},
        {"petrol 18.1, above", kPetrol, 181, 1.0, ScaleSide::Above},
        {"petrol top of the range", kPetrol, 200, 1.0, ScaleSide::Above},
        {"methanol 4.35, the lowest", kMethanol, 100, 0.088435, ScaleSide::Within},
        {"methanol 6.4", kMethanol, 147, 0.6, ScaleSide::Within},
        {"methanol 8.7, above", kMethanol, 200, 1.0, ScaleSide::Above},
        {"propane 10.54, below", kPropane, 100, 0.0, ScaleSide::Below},
        {"propane 11.07, within", kPropane, 105, 0.008929, ScaleSide::Within},
        {"propane 15.5", kPropane, 147, 0.5625, ScaleSide::Within},
        {"propane 21.09, above", kPropane, 200, 1.0, ScaleSide::Above},
        {"E85 9.765", kE85, 147, 0.553, ScaleSide::Within},
        {"E85 11.96, within", kE85, 180, 0.991429, ScaleSide::Within},
        {"E85 12.02, above", kE85, 181, 1.0, ScaleSide::Above},
        {"E85 6.64, below", kE85, 100, 0.0, ScaleSide::Below},
        {"lambda 0.68, below", kLambda, 100, 0.0, ScaleSide::Below},
        {"lambda 0.707, within", kLambda, 104, 0.014966, ScaleSide::Within},
        {"lambda 1.00", kLambda, 147, 0.6, ScaleSide::Within},
        {"lambda 1.197, within", kLambda, 176, 0.994558, ScaleSide::Within},
        {"lambda 1.204, above", kLambda, 177, 1.0, ScaleSide::Above},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TrendStrip strip;
        strip.add(received(c.mixture), 5000);
        const TrendPlot plot = strip.plot(c.units, ".", 5000);
        ASSERT_EQ(plot.points.size(), 1u);
        EXPECT_NEAR(plot.points[0].y, c.y, 1e-6);
        EXPECT_EQ(plot.points[0].side, c.side);
        EXPECT_DOUBLE_EQ(plot.points[0].x, 1.0);
    }
}

TEST(TrendStrip, SamplesMoveLeftWithTime)
{
    TrendStrip strip;
    strip.add(received(140), 0);
    strip.add(received(150), 30000);
    const TrendPlot plot = strip.plot(kPetrol, ".", 60000);
    ASSERT_EQ(plot.points.size(), 2u);
    EXPECT_DOUBLE_EQ(plot.points[0].x, 0.0);
    EXPECT_DOUBLE_EQ(plot.points[1].x, 0.5);
    EXPECT_NEAR(plot.points[1].y, 0.625, 1e-9);
}

// No signal, warm-up and a reading not received are gaps: the line breaks there, and it
// breaks too where the samples stopped for a while.
TEST(TrendStrip, GapsBreakTheLine)
{
    TrendStrip strip;
    const std::vector<std::pair<std::int64_t, LiveReading>> samples = {
        {0, received(140)},    {100, received(141)}, {200, silent()},       {300, received(142)},
        {400, received(143)},  {500, warmingUp()},   {600, warmingUp()},    {700, received(144)},
        {800, LiveReading{}},  {900, received(145)}, {1000, received(146)}, {1600, received(147)},
        {2000, received(148)},
    };
    for (const auto &[t, live] : samples)
        strip.add(live, t);
    const TrendPlot plot = strip.plot(kPetrol, ".", 2000);

    std::vector<bool> breaks;
    for (const TrendPoint &p : plot.points)
        breaks.push_back(p.breakBefore);
    // 140 141 | 142 143 | 144 | 145 146 | 147 (600 ms after 146) 148 (400 ms after 147)
    EXPECT_EQ(breaks,
              (std::vector<bool>{true, false, true, false, true, true, false, true, false}));
}

// The strip spans a minute: older samples drop off, but the newest of them stays so that the
// line comes in from the left edge.
TEST(TrendStrip, ShowsTheLastMinuteAndTheSampleBefore)
{
    TrendStrip strip;
    for (std::int64_t t = 0; t <= 100000; t += 100)
        strip.add(received(147), t);
    const TrendPlot plot = strip.plot(kPetrol, ".", 100000);
    ASSERT_EQ(plot.points.size(), 601u);
    EXPECT_DOUBLE_EQ(plot.points.front().x, 0.0);
    EXPECT_DOUBLE_EQ(plot.points.back().x, 1.0);

    // Between samples the strip reaches back past its left edge.
    const TrendPlot later = strip.plot(kPetrol, ".", 100050);
    ASSERT_EQ(later.points.size(), 601u);
    EXPECT_LT(later.points.front().x, 0.0);
}

// At the fast rate, 20 samples a second, the ring keeps more than the minute shown, and no
// more than its fixed size however long it runs.
TEST(TrendStrip, RingKeepsAMinuteAtTheFastRateInFixedSpace)
{
    TrendStrip strip;
    std::int64_t t = 0;
    for (; t <= 600000; t += 50) // ten minutes
        strip.add(received(147), t);
    t -= 50;
    EXPECT_EQ(strip.size(), 1280u);
    const TrendPlot plot = strip.plot(kPetrol, ".", t);
    EXPECT_EQ(plot.points.size(), 1201u);
    EXPECT_DOUBLE_EQ(plot.points.front().x, 0.0);

    strip.clear();
    EXPECT_EQ(strip.size(), 0u);
    EXPECT_TRUE(strip.plot(kPetrol, ".", t).points.empty());
}

// The samples are the mixture bytes: a change of units redraws the whole minute in the new
// units.
TEST(TrendStrip, AChangeOfUnitsReplotsTheSamplesKept)
{
    TrendStrip strip;
    strip.add(received(200), 0);
    strip.add(received(147), 100);
    const TrendPlot petrol = strip.plot(kPetrol, ".", 100);
    const TrendPlot lambda = strip.plot(kLambda, ".", 100);
    EXPECT_EQ(petrol.points[0].side, ScaleSide::Above);
    EXPECT_NEAR(petrol.points[1].y, 0.5875, 1e-9);
    EXPECT_EQ(lambda.points[0].side, ScaleSide::Above);
    EXPECT_NEAR(lambda.points[1].y, 0.6, 1e-9);
}

} // namespace
} // namespace uego
