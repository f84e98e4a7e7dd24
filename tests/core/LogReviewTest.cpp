/*
 * Checks what is worked out from a log once it has been read: the place of each record on a time
 * axis, the summary figures, and the numbers a plot is drawn from. Tests that start from text take
 * one path: readLog gives the records, placeOnTimeline gives a time for each, and summarizeLog or
 * plotSeries takes the log together with its timeline. Times are seconds from midnight of the
 * first day and run on past 86400 when the log does. The functions for zoom, axes, labels and
 * titles need no log and are called with plain numbers.
 */
#include "LogReview.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace uego {
namespace {

// An empty list gives a log of two header lines and no records, which one of the summary tests
// relies on.
std::string logOf(const std::vector<std::string> &lines)
{
    std::string text = "Brolin UEGO datalog\r\nTime,AFR/LAMBDA\r\n";
    for (const std::string &line : lines)
        text += line + "\r\n";
    return text;
}

// `count` records at the time text, all with `reading`.
void add(std::vector<std::string> &lines, const std::string &time, int count,
         const std::string &reading = "14.7")
{
    // The log's times are whole seconds, so repeating a line is how several records within one
    // second look. The reading is inserted as it stands and may bring its own quotes or decimal
    // comma.
    for (int i = 0; i < count; ++i)
        lines.push_back(time + "," + reading);
}

// Records carry only whole seconds, so their places within a second are worked out from how many
// share it and from the usual rate. A full second is divided evenly; the first is filled from its
// end and the last from its beginning.
TEST(LogTimeline, EachSecondsRecordsAreSpreadAcrossIt)
{
    std::vector<std::string> lines;
    add(lines, "10:00:00", 3); // started late in the second
    add(lines, "10:00:01", 10);
    add(lines, "10:00:02", 10);
    add(lines, "10:00:03", 5); // a busy second wrote only five
    add(lines, "10:00:04", 10);
    add(lines, "10:00:05", 2); // stopped early in the second
    const LogContents log = readLog(logOf(lines));
    const LogTimeline timeline = placeOnTimeline(log.records);
    ASSERT_EQ(timeline.times.size(), 40u);
    // The seconds hold 3, 10, 10, 5, 10 and 2 records. The short ones must not pull the rate down,
    // as it sets the spacing of 0.1 s in the first and last seconds.
    EXPECT_EQ(timeline.usualRate, 10);
    const double t0 = 10 * 3600;
    // Three records at 0.1 s apart end with the second, so they begin at 1 - 0.3 = 0.7.
    const double expected[] = {
        t0 + 0.7, t0 + 0.8, t0 + 0.9, // the first second ends with its records
        t0 + 1.0, t0 + 1.1,           // ...
    };
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_NEAR(timeline.times[i], expected[i], 1e-9) << i;
    // Index 23 is the first record of 10:00:03, after 3 + 10 + 10 others.
    EXPECT_NEAR(timeline.times[23], t0 + 3.0, 1e-9);
    EXPECT_NEAR(timeline.times[24], t0 + 3.2, 1e-9); // five across the whole second
    // Index 38 is the first of the last two records, after 3 + 10 + 10 + 5 + 10.
    EXPECT_NEAR(timeline.times[38], t0 + 5.0, 1e-9); // the last begins with its second
    EXPECT_NEAR(timeline.times[39], t0 + 5.1, 1e-9);
    EXPECT_TRUE(timeline.gaps.empty());
    double total = 0;
    for (double w : timeline.weights)
        total += w;
    // The weights add up to the seconds the records cover: three tenths of the first second, four
    // whole ones, and two tenths of the last. The second with five records counts in full, at 0.2
    // for each.
    EXPECT_NEAR(total, 0.3 + 4.0 + 0.2, 1e-9);
}

// A time of day that goes back can mean midnight or a changed clock. From 23:00:00 to 1:00:00 is
// taken as the next day, 86400 + 3600 = 90000; from 10:00:00 to 9:00:00 the run simply goes on one
// second later, at 36001.
TEST(LogTimeline, MidnightGoesOnToTheRightAndGapsAreFound)
{
    const struct
    {
        const char *name;
        std::vector<std::string> times;
        std::vector<int> seconds; // whole seconds on the axis
        // The index of the first record after the gap, and the number of whole seconds without a
        // record: from 10:00:00 to 10:00:04 three are missing, so the pair is {1, 3}.
        std::vector<std::pair<std::size_t, int>> gaps;
    } cases[] = {
        {"24-hour midnight", {"23:59:59", "0:00:00", "0:00:01"}, {86399, 86400, 86401}, {}},
        {"12-hour midnight",
         {"11:59:59 PM", "12:00:00 AM", "12:00:01 AM"},
         {86399, 86400, 86401},
         {}},
        {"twice past midnight",
         {"23:00:00", "1:00:00", "23:00:00", "0:00:00"},
         {82800, 90000, 169200, 172800},
         {{1, 7199}, {2, 79199}, {3, 3599}}},
        {"three seconds lost",
         {"10:00:00", "10:00:04", "10:00:05"},
         {36000, 36004, 36005},
         {{1, 3}}},
        {"a clock set back", {"10:00:00", "9:00:00", "9:00:01"}, {36000, 36001, 36002}, {}},
    };
    for (const auto &c : cases) {
        std::vector<std::string> lines;
        // With one record a second there is nothing to spread, so each lands on its whole second.
        for (const std::string &time : c.times)
            add(lines, time, 1);
        const LogContents log = readLog(logOf(lines));
        const LogTimeline timeline = placeOnTimeline(log.records);
        ASSERT_EQ(timeline.times.size(), c.seconds.size()) << c.name;
        for (std::size_t i = 0; i < c.seconds.size(); ++i)
            EXPECT_NEAR(timeline.times[i], c.seconds[i], 1e-9) << c.name << " " << i;
        // The gaps are copied into pairs so that the whole list can be compared with the row's at
        // once.
        std::vector<std::pair<std::size_t, int>> gaps;
        for (const LogGap &gap : timeline.gaps)
            gaps.emplace_back(gap.before, gap.seconds);
        EXPECT_EQ(gaps, c.gaps) << c.name;
    }
}

// Elapsed milliseconds give the distances between records; the clock times only fix where the run
// lies on the axis.
TEST(LogTimeline, AnExtendedLogIsPlacedByItsElapsedTime)
{
    // Has the longer header with the Elapsed and Mark columns, which logOf above does not write.
    const auto extended = [](const std::vector<std::string> &lines) {
        std::string text = "Brolin UEGO datalog\r\nTime,AFR/LAMBDA,Elapsed,Mark\r\n";
        for (const std::string &line : lines)
            text += line + "\r\n";
        return readLog(text);
    };
    // The first record of 10:00:10 begins that second; the rest keep their milliseconds,
    // where the whole seconds alone would spread them evenly.
    const LogContents log =
        extended({"10:00:09,14.7,0.000,", "10:00:09,14.7,0.050,", "10:00:10,14.7,0.100,",
                  "10:00:10,14.7,0.730,Mark 1", "10:00:13,14.7,3.400,", "10:00:13,14.7,3.450,"});
    const LogTimeline timeline = placeOnTimeline(log.records);
    const double t0 = 10 * 3600;
    // Elapsed 0.100 falls on 10:00:10, so elapsed 0 is at 9.9 s past the hour and the others
    // follow by addition: 0.730 gives 10.63 and 3.400 gives 13.3.
    const double expected[] = {t0 + 9.9, t0 + 9.95, t0 + 10.0, t0 + 10.63, t0 + 13.3, t0 + 13.35};
    ASSERT_EQ(timeline.times.size(), 6u);
    for (std::size_t i = 0; i < 6; ++i)
        EXPECT_NEAR(timeline.times[i], expected[i], 1e-9) << i;
    ASSERT_EQ(timeline.gaps.size(), 1u); // 10:00:11 and 10:00:12 have no record
    EXPECT_EQ(timeline.gaps[0].seconds, 2);

    // Elapsed times that go back (an edited file) leave the whole seconds to place them.
    const LogContents edited =
        extended({"10:00:09,14.7,0.500,", "10:00:09,14.7,0.100,", "10:00:10,14.7,0.600,"});
    // Two records in 10:00:09 are then half a second apart, as if the log had no elapsed times.
    const LogTimeline byTheSecond = placeOnTimeline(edited.records);
    EXPECT_NEAR(byTheSecond.times[0], t0 + 9.0, 1e-9);
    EXPECT_NEAR(byTheSecond.times[1], t0 + 9.5, 1e-9);
    EXPECT_NEAR(byTheSecond.times[2], t0 + 10.0, 1e-9);
}

// The figures can be worked out by hand, since every second has the same mix of readings: (4 x
// 16.0 + 3 x 12.5 + 3 x 14.7) / 10 = 14.56.
TEST(LogSummary, FiguresOfAKnownRun)
{
    // 2:05:08 PM to 2:05:14 PM at ten a second, lost for 2:05:11 and 2:05:12: four readings
    // a second lean, three rich, three at stoichiometric.
    std::vector<std::string> lines;
    for (const char *time :
         {"2:05:08 PM", "2:05:09 PM", "2:05:10 PM", "2:05:13 PM", "2:05:14 PM"}) {
        add(lines, time, 4, "16.0");
        add(lines, time, 3, "12.5");
        add(lines, time, 3, "14.7");
    }
    // Put among the first second's records, the bad line must show up under skipped lines and
    // leave the 50 records and the shares as they were.
    lines.insert(lines.begin() + 3, "nonsense");
    const LogContents log = readLog(logOf(lines));
    const LogSummary summary = summarizeLog(log, placeOnTimeline(log.records), Fuel::Petrol, 5.0);
    // The duration is the last whole second minus the first, gap included. The order of the fields
    // is part of what is checked, and later tests pick fields by index.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"start", "2:05:08 PM"}, {"end", "2:05:14 PM"}, {"duration", "0:00:06"},
        {"records", "50"},       {"gaps", "1"},         {"gap time", "0:00:02"},
        {"quantity", "AFR"},     {"minimum", "12.5"},   {"maximum", "16.0"},
        {"mean", "14.56"},       {"fuel", "petrol"},    {"margin", "5.0 %"},
        {"lean", "40.0 %"},      {"rich", "30.0 %"},    {"skipped lines", "1"},
    };
    EXPECT_EQ(summaryFields(summary, "."), expected);

    // Methanol burns at 6.4: every one of these readings is lean. A margin of 20 % takes
    // 16.0 (8.8 % over) out of the lean share for petrol.
    const LogSummary methanol =
        summarizeLog(log, placeOnTimeline(log.records), Fuel::Methanol, 5.0);
    // With 5 % the lean limit is 6.4 x 1.05 = 6.72, well below the lowest reading of 12.5.
    EXPECT_DOUBLE_EQ(methanol.leanShare, 1.0);
    EXPECT_EQ(summaryFields(methanol, ".")[10],
              (std::pair<std::string, std::string>{"fuel", "methanol"}));
    const LogSummary wide = summarizeLog(log, placeOnTimeline(log.records), Fuel::Petrol, 20.0);
    EXPECT_DOUBLE_EQ(wide.leanShare, 0.0);
    // At 20 % the rich limit falls to 14.7 x 0.8 = 11.76, so 12.5 is no longer rich.
    EXPECT_DOUBLE_EQ(wide.richShare, 0.0);

    // The first 51 characters are three lines: 18 and 16 with their line ends, and 17 without.
    EXPECT_EQ(summaryText(summary).substr(0, 51),
              "start: 2:05:08 PM\nend: 2:05:14 PM\nduration: 0:00:06");
}

// Propane burns at 15.5: with a margin of 5 % a reading above 16.275 is lean and one below
// 14.725 rich. The run's only maximum is its first record.
TEST(LogSummary, PropaneRunWhoseFirstRecordIsItsOnlyMaximum)
{
    const LogContents log =
        readLog(logOf({"10:00:00,16.3", "10:00:00,15.5", "10:00:00,15.5", "10:00:00,14.7"}));
    // The four records share one second and weigh the same, so one of them beyond each limit makes
    // 25 %. 16.3 is just over 16.275 and 14.7 just under 14.725.
    const LogSummary summary = summarizeLog(log, placeOnTimeline(log.records), Fuel::Propane, 5.0);
    // The duration is 0 because the run starts and ends in the same second; the shares and the
    // mean must still come out.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"start", "10:00:00"}, {"end", "10:00:00"}, {"duration", "0:00:00"},
        {"records", "4"},      {"gaps", "0"},       {"gap time", "0:00:00"},
        {"quantity", "AFR"},   {"minimum", "14.7"}, {"maximum", "16.3"},
        {"mean", "15.50"},     {"fuel", "propane"}, {"margin", "5.0 %"},
        {"lean", "25.0 %"},    {"rich", "25.0 %"},  {"skipped lines", "0"},
    };
    EXPECT_EQ(summaryFields(summary, "."), expected);
}

// One run judged by each fuel's ratio, 5 % either side: the data stay, the shares follow.
TEST(LogSummary, EachFuelJudgesTheRunByItsOwnRatio)
{
    // Five readings in one second, so each is worth 20 % and the mean is 56.5 / 5 = 11.30.
    const LogContents log = readLog(
        logOf({"10:00:00,9.8", "10:00:00,10.5", "10:00:00,9.0", "10:00:00,12.5", "10:00:00,14.7"}));
    const struct
    {
        // Either a named fuel or a ratio given as a number. For 12.5 the limits are 11.875 and
        // 13.125: 14.7 is lean, 12.5 is neither, and the other three are rich.
        FuelChoice fuel;
        const char *name;
        const char *lean;
        const char *rich;
    } cases[] = {
        {Fuel::Petrol, "petrol", "0.0 %", "80.0 %"},
        {Fuel::E85, "E85", "60.0 %", "20.0 %"},
        {Fuel::Ethanol, "ethanol", "80.0 %", "0.0 %"},
        {Fuel::Diesel, "diesel", "0.0 %", "80.0 %"},
        {Fuel::Cng, "CNG", "0.0 %", "100.0 %"},
        {FuelChoice::other(12.5), "other (12.5:1)", "20.0 %", "60.0 %"},
    };
    for (const auto &c : cases) {
        // Adds the fuel's name to a failure of any check in the loop, as the checks give none
        // themselves.
        SCOPED_TRACE(c.name);
        const auto fields =
            summaryFields(summarizeLog(log, placeOnTimeline(log.records), c.fuel, 5.0), ".");
        // The same in each row: the fuel changes how the readings are judged, not the readings.
        EXPECT_EQ(fields[9], (std::pair<std::string, std::string>{"mean", "11.30"}));
        EXPECT_EQ(fields[10], (std::pair<std::string, std::string>{"fuel", c.name}));
        EXPECT_EQ(fields[12], (std::pair<std::string, std::string>{"lean", c.lean}));
        EXPECT_EQ(fields[13], (std::pair<std::string, std::string>{"rich", c.rich}));
    }
}

// A run may hold both quantities. Minimum, maximum and mean are kept apart for each, while the
// lean and rich shares are taken over the whole run.
TEST(LogSummary, MixedQuantitiesHeaderOnlyAndLongRuns)
{
    std::vector<std::string> lines;
    // The decimal comma comes unquoted here and in the third call, and quoted in the second; the
    // reader takes both spellings within one log.
    add(lines, "23:59:58", 10, "14,7");
    add(lines, "23:59:59", 10, "\"0,90\"");
    add(lines, "0:00:00", 10, "1,10");
    const LogContents log = readLog(logOf(lines));
    const auto fields =
        summaryFields(summarizeLog(log, placeOnTimeline(log.records), Fuel::Petrol, 5.0), ",");
    // Lambda 1.10 is over 1.05 and 0.90 is under 0.95, ten records of thirty each, hence 33,3 %.
    // The means have one decimal more than the readings: 14,70 and 1,000.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"start", "23:59:58"},
        {"end", "0:00:00"},
        {"duration", "0:00:02"},
        {"records", "30"},
        {"gaps", "0"},
        {"gap time", "0:00:00"},
        {"quantity", "AFR, lambda"},
        {"minimum", "14,7 AFR, 0,90 lambda"},
        {"maximum", "14,7 AFR, 1,10 lambda"},
        {"mean", "14,70 AFR, 1,000 lambda"},
        {"fuel", "petrol"},
        {"margin", "5,0 %"},
        {"lean", "33,3 %"},
        {"rich", "33,3 %"},
        {"skipped lines", "0"},
    };
    EXPECT_EQ(fields, expected);

    // Without records the counts and durations are zero, while the figures that need a reading
    // show a dash instead of a number.
    const LogContents header = readLog(logOf({}));
    EXPECT_EQ(summaryText(summarizeLog(header, placeOnTimeline(header.records), Fuel::Petrol, 5)),
              "start: -\nend: -\nduration: 0:00:00\nrecords: 0\ngaps: 0\ngap time: 0:00:00\n"
              "quantity: -\nminimum: -\nmaximum: -\nmean: -\nfuel: petrol\nmargin: 5.0 %\n"
              "lean: -\nrich: -\nskipped lines: 0\n");

    // The hours are written without a leading zero, as the next check shows; minutes and seconds
    // have two digits.
    EXPECT_EQ(durationText(10 * 3600 + 5 * 60 + 3), "10:05:03");
    EXPECT_EQ(durationText(59), "0:00:59");
}

// A plotted line must not join points across a stretch where its quantity was not measured, so
// each series notes where a new line begins.
TEST(LogPlot, SeriesBreakAtGapsAndWhereTheOtherQuantityCameBetween)
{
    const LogContents log = readLog(logOf({"10:00:00,14.7", "10:00:00,14.8", "10:00:01,1.00",
                                           "10:00:02,14.9", "10:00:05,15.0", "10:00:05,15.1"}));
    const std::vector<PlotSeries> series = plotSeries(log, placeOnTimeline(log.records));
    ASSERT_EQ(series.size(), 2u);
    EXPECT_EQ(series[0].quantity, DisplayMode::AirFuelRatio);
    EXPECT_EQ(series[1].quantity, DisplayMode::Lambda);
    std::vector<bool> starts;
    for (std::size_t i = 0; i < series[0].points.size(); ++i)
        starts.push_back(series[0].startsLine(i));
    // 14.7 is the first point; 14.9 begins a line because a lambda reading came before it, and
    // 15.0 because 10:00:03 and 10:00:04 are missing. 14.8 and 15.1 continue their lines.
    EXPECT_EQ(starts, std::vector<bool>({true, false, true, true, false}));
    EXPECT_FLOAT_EQ(static_cast<float>(series[0].minimum), 14.7f);
    EXPECT_FLOAT_EQ(static_cast<float>(series[0].maximum), 15.1f);
    EXPECT_EQ(series[1].points.size(), 1u);
}

// An envelope reduces a series to one cell per column of the picture. Columns -1 and columns()
// stand for the nearest points outside the span, so that lines can be drawn up to the edges.
TEST(LogPlot, EnvelopeKeepsEachColumnsLowHighAndTheNeighboursOutside)
{
    PlotSeries series;
    // One point every 0.1 s from 0 to 9.9 s, value = its tenth of a second modulo 10, with a
    // new line at 5 s.
    for (int i = 0; i < 100; ++i)
        series.add(i / 10.0, static_cast<float>(i % 10), i == 50);
    // Called once the last point is in and before an envelope is made, because the summaries cover
    // the points present at that time.
    summarizeBlocks(series);
    // Six columns over 6 s are one second each, so each holds ten points with the values 0 to 9.
    const PlotEnvelope envelope(series, 2.0, 8.0, 6);
    ASSERT_EQ(envelope.columns(), 6);
    for (int c = 0; c < 6; ++c) {
        const EnvelopeColumn &cell = envelope.column(c);
        ASSERT_TRUE(cell.any) << c;
        EXPECT_EQ(cell.low, 0.0f) << c;
        EXPECT_EQ(cell.high, 9.0f) << c;
        EXPECT_NEAR(cell.firstTime, 2.0 + c, 1e-9) << c;
        // The line that starts at 5 s falls into column 3, which covers 5 to 6 s.
        EXPECT_EQ(cell.startsLine, c == 3) << c;
    }
    EXPECT_NEAR(envelope.column(-1).firstTime, 1.9, 1e-9);
    EXPECT_EQ(envelope.column(-1).first, 9.0f);
    // The point at exactly 8.0 belongs outside: the end of the span is not part of the last
    // column.
    EXPECT_NEAR(envelope.column(6).firstTime, 8.0, 1e-9);

    // Zoomed in far: columns without a point stay empty, the line's ends lie outside.
    const PlotEnvelope close(series, 3.01, 3.09, 8);
    for (int c = 0; c < 8; ++c)
        EXPECT_FALSE(close.column(c).any) << c;
    // The points on either side are at 3.0 and 3.1, so a line across the empty columns can still
    // be drawn.
    EXPECT_NEAR(close.column(-1).lastTime, 3.0, 1e-9);
    EXPECT_NEAR(close.column(8).firstTime, 3.1, 1e-9);

    // A long series: columns that span whole blocks of points give the same lows and highs
    // as a visit of every point.
    PlotSeries longRun;
    // The factor scatters the values between 0.0 and 99.9. The largest product, 99999 x 7919, is
    // about 792 million and still fits an int.
    for (int i = 0; i < 100000; ++i)
        longRun.add(i * 0.05, static_cast<float>((i * 7919) % 1000) / 10.0f, false);
    summarizeBlocks(longRun);
    // Each column is about 50.4 s wide and so takes in about a thousand points.
    const PlotEnvelope wide(longRun, 13.37, 4900.0, 97);
    for (int c = 0; c < 97; ++c) {
        const EnvelopeColumn &cell = wide.column(c);
        // Both starting values lie far outside the readings, so the first point in the column
        // replaces them.
        float low = 1e9f;
        float high = -1e9f;
        for (const PlotPoint &p : longRun.points) {
            // Uses the cell's own first and last time, both included, so the check depends on the
            // points the envelope took and not on a second calculation of the column's edges.
            if (p.time() >= cell.firstTime && p.time() <= cell.lastTime) {
                low = std::min(low, p.value);
                high = std::max(high, p.value);
            }
        }
        EXPECT_EQ(cell.low, low) << c;
        EXPECT_EQ(cell.high, high) << c;
    }
}

// Whatever the gesture, the span shown stays within the run. Zooming scales the distances to a
// fixed point, and panning keeps the width.
TEST(LogPlot, ZoomPanAndTheWholeRun)
{
    const TimeSpan whole{1000.0, 2000.0};
    // The point at 1250 keeps its place: 250 before it becomes 125 and 750 after it becomes 375,
    // giving 1125 to 1625.
    const TimeSpan in = zoomedSpan(whole, 1250.0, 0.5, whole);
    EXPECT_NEAR(in.from, 1125.0, 1e-9);
    EXPECT_NEAR(in.to, 1625.0, 1e-9);
    // Twice the width about the same point undoes the step before.
    const TimeSpan back = zoomedSpan(in, 1250.0, 2.0, whole);
    EXPECT_NEAR(back.from, whole.from, 1e-9);
    EXPECT_NEAR(back.to, whole.to, 1e-9);
    EXPECT_EQ(zoomedSpan(whole, 1500.0, 4.0, whole), whole); // never past the run

    EXPECT_EQ(pannedSpan(in, 100.0, whole), (TimeSpan{1225.0, 1725.0}));
    // The span stops at the end of the run and keeps its 500 s, rather than being cut to what is
    // left.
    EXPECT_EQ(pannedSpan(in, 1000.0, whole), (TimeSpan{1500.0, 2000.0}));
    EXPECT_EQ(pannedSpan(in, -1000.0, whole), (TimeSpan{1000.0, 1500.0}));

    // The two ends may come in either order, as when a choice is dragged from right to left.
    EXPECT_EQ(chosenSpan(1800.0, 1700.0, whole), (TimeSpan{1700.0, 1800.0}));
    const TimeSpan narrow = chosenSpan(1500.0, 1500.2, whole);
    EXPECT_NEAR(narrow.to - narrow.from, 1.0, 1e-9); // at least a second
    // Widening to a full second must not push the end past the run.
    EXPECT_EQ(chosenSpan(1999.9, 2000.0, whole).to, 2000.0);

    EXPECT_EQ(timeMarkStep(7.0), 10.0);
    // The steps are round times: 1000 s goes up to half an hour.
    EXPECT_EQ(timeMarkStep(1000.0), 1800.0);
    // Marks fall on multiples of the step, and both ends of the span are included.
    EXPECT_EQ(timeMarks({3590.0, 3620.0}, 10.0), std::vector<double>({3590, 3600, 3610, 3620}));
    RegionalSettings twelve;
    // The day is taken off and the fraction is cut, not rounded: 0.7 s past one o'clock still
    // reads 1:00:00.
    EXPECT_EQ(timeOnAxisText(86400.0 + 13 * 3600 + 0.7, twelve), "1:00:00 pm");
}

// The ends of the axis lie on half units, 0.5 for an air/fuel ratio and 0.05 for lambda, a little
// beyond the readings. 12.5 to 14.7 gives 12.0 to 15.0.
TEST(LogPlot, TheValueAxisLeavesAMarginAroundTheReadings)
{
    const struct
    {
        DisplayMode quantity;
        double low, high;
        double bottom, top;
    } cases[] = {
        // A run at 12.0, then at 16.0: neither lies on the frame.
        {DisplayMode::AirFuelRatio, 12.0, 16.0, 11.5, 16.5},
        {DisplayMode::AirFuelRatio, 12.5, 16.0, 12.0, 16.5},
        {DisplayMode::AirFuelRatio, 12.5, 14.7, 12.0, 15.0},
        {DisplayMode::AirFuelRatio, 10.0, 20.0, 9.5, 20.5},
        // One reading all along: a unit about it.
        {DisplayMode::AirFuelRatio, 14.7, 14.7, 14.0, 15.0},
        {DisplayMode::AirFuelRatio, 14.9, 14.9, 14.5, 15.5},
        {DisplayMode::AirFuelRatio, 14.0, 14.0, 13.5, 14.5},
        {DisplayMode::Lambda, 0.85, 1.02, 0.80, 1.05},
        {DisplayMode::Lambda, 0.90, 1.00, 0.85, 1.05},
        {DisplayMode::Lambda, 1.00, 1.00, 0.95, 1.05},
    };
    for (const auto &c : cases) {
        const auto [bottom, top] = valueAxisSpan(c.quantity, c.low, c.high);
        EXPECT_NEAR(bottom, c.bottom, 1e-9) << c.low << " to " << c.high;
        EXPECT_NEAR(top, c.top, 1e-9) << c.low << " to " << c.high;
    }

    // Whatever the readings, the lowest and the highest keep off the frame by a share of the
    // axis that shows as pixels.
    for (const DisplayMode quantity : {DisplayMode::AirFuelRatio, DisplayMode::Lambda}) {
        // The smallest step a reading can show, so that the loops count in whole steps and cover
        // both quantities alike.
        const double scale = quantity == DisplayMode::Lambda ? 0.01 : 0.1;
        for (int low = 50; low <= 250; low += 7) {
            for (int range = 0; range <= 120; range += 3) {
                const double from = low * scale;
                const double to = (low + range) * scale;
                const auto [bottom, top] = valueAxisSpan(quantity, from, to);
                // The axis spans at least ten such steps, 1.0 or 0.10, even when the readings are
                // all the same. The tiny allowance is for rounding.
                EXPECT_GE(top - bottom, 10 * scale - 1e-9);
                // For 12.0 to 16.0 on an axis from 11.5 to 16.5 the share is 0.5 / 5 = 0.1, well
                // above the limit.
                EXPECT_GT((from - bottom) / (top - bottom), 0.025) << from << " to " << to;
                EXPECT_GT((top - to) / (top - bottom), 0.025) << from << " to " << to;
            }
        }
    }
}

// The quantity sets the least number of decimals, two for lambda and one for an air/fuel ratio,
// and a finer step raises it: 0.005 needs three and 0.05 needs two.
TEST(LogPlot, EveryLabelOfAValueAxisHasTheSameDecimals)
{
    const struct
    {
        DisplayMode quantity;
        double step;
        int decimals;
    } cases[] = {
        {DisplayMode::Lambda, 0.1, 2},        {DisplayMode::Lambda, 0.05, 2},
        {DisplayMode::Lambda, 0.02, 2},       {DisplayMode::Lambda, 0.005, 3},
        {DisplayMode::AirFuelRatio, 2.0, 1},  {DisplayMode::AirFuelRatio, 1.0, 1},
        {DisplayMode::AirFuelRatio, 0.5, 1},  {DisplayMode::AirFuelRatio, 0.2, 1},
        {DisplayMode::AirFuelRatio, 0.05, 2}, {DisplayMode::AirFuelRatio, 10.0, 1},
    };
    for (const auto &c : cases)
        EXPECT_EQ(valueLabelDecimals(c.quantity, c.step), c.decimals) << c.step;
}

TEST(LogPlot, AxisLabelsStayInsideThePicture)
{
    // Labels 60 wide on marks 100 apart, along an axis from 0 to 400.
    const auto place = [](std::vector<double> centres, double width = 60.0) {
        std::vector<AxisLabel> labels;
        for (double centre : centres)
            labels.push_back({centre, width});
        // The answer gives the left edge of each label, not its centre: 60 wide about 100 starts
        // at 70. A label that is left out keeps its place in the list as an empty value, so
        // indexes still match the marks. In the crowded case below, the first label ends at 350
        // and the second, moved in, would start at 340.
        return placeAxisLabels(labels, 0.0, 400.0, 8.0);
    };
    using Placed = std::vector<std::optional<double>>;
    // Centred where they fit.
    EXPECT_EQ(place({100, 200, 300}), (Placed{70.0, 170.0, 270.0}));
    // The last at the right edge moves in rather than being cut; the first likewise at the left.
    EXPECT_EQ(place({40, 200, 390}), (Placed{10.0, 170.0, 340.0}));
    // Centred, these would run from -20 and up to 420; both are moved just far enough to touch the
    // edge.
    EXPECT_EQ(place({10, 390}), (Placed{0.0, 340.0}));
    // Moved in, it would crowd the label before it: it is left out.
    EXPECT_EQ(place({320, 390}), (Placed{290.0, std::nullopt}));
    // One wider than the axis starts at its start.
    EXPECT_EQ(place({200}, 500.0), (Placed{0.0}));
    // No marks is a valid input and gives an empty list.
    EXPECT_EQ(place({}), Placed{});
}

// The title carries what is needed to judge the picture on its own. The last argument is the
// decimal symbol and changes only the numbers, not the point in the file's name.
TEST(LogPlot, ThePicturesTitleNamesTheFileAndTheFuel)
{
    EXPECT_EQ(plotTitle("run1.txt", Fuel::Petrol, 5.0, "."),
              "run1.txt \u2014 petrol, margin 5.0 %");
    EXPECT_EQ(plotTitle("drag 2.csv", Fuel::Methanol, 7.5, ","),
              "drag 2.csv \u2014 methanol, margin 7,5 %");
    // A margin of zero is still written out, with its decimal.
    EXPECT_EQ(plotTitle("lpg.txt", Fuel::Propane, 0.0, "."),
              "lpg.txt \u2014 propane, margin 0.0 %");
    EXPECT_EQ(plotTitle("flex.txt", Fuel::E85, 5.0, "."), "flex.txt \u2014 E85, margin 5.0 %");
    // A ratio entered as a number follows the decimal symbol as well, so 12.5 becomes 12,5.
    EXPECT_EQ(plotTitle("run1.txt", FuelChoice::other(12.5), 5.0, ","),
              "run1.txt \u2014 other (12,5:1), margin 5,0 %");
}

} // namespace
} // namespace uego
