// Two runs compared: the offset that lays the second over the first, at their starts or at a
// mark of each; the marks to step through with [ and ]; each run's share of time in each band.
#include "RunComparison.h"

#include "LogReview.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace uego {
namespace {

struct LoggedRun
{
    LogContents log;
    LogTimeline timeline;
    std::vector<RunMark> marks;
    TimeSpan whole;
};

LoggedRun runOf(const std::string &text)
{
    LoggedRun run;
    run.log = readLog(text);
    run.timeline = placeOnTimeline(run.log.records);
    run.marks = runMarks(run.log.records, run.timeline);
    run.whole = wholeRunSpan(run.timeline);
    return run;
}

// LoggedRun A, classic, from 10:00:00 at ten records a second: a second at stoichiometric, a marked
// one at stoichiometric, one lean (16.0), one rich (11.0).
LoggedRun firstRun()
{
    std::string text = "Brolin UEGO datalog\r\nTime,AFR/LAMBDA\r\n";
    for (const char *second : {"00", "01", "02", "03"}) {
        for (int i = 0; i < 10; ++i) {
            const std::string reading = second == std::string("02")   ? "16.0"
                                        : second == std::string("03") ? "11.0"
                                                                      : "14.7";
            text += std::string("10:00:") + second + "," + reading;
            if (second == std::string("01") && i == 0)
                text += ",Mark 1";
            text += "\r\n";
        }
    }
    return runOf(text);
}

// LoggedRun B, extended, from 14:30:00 at two records a second, in lambda: rich, stoichiometric,
// lean, the last two marked.
LoggedRun secondRun()
{
    return runOf("Brolin UEGO datalog\r\nTime,AFR/LAMBDA,Elapsed,Mark\r\n"
                 "14:30:00,0.75,0.000,\r\n14:30:00,0.75,0.500,\r\n"
                 "14:30:01,1.00,1.000,\r\n14:30:01,1.00,1.500,\r\n"
                 "14:30:02,1.10,2.000,Mark 1\r\n14:30:02,1.10,2.500,Mark 2\r\n");
}

TEST(RunComparison, MarksOfEachRunOnItsOwnAxis)
{
    const LoggedRun a = firstRun();
    const LoggedRun b = secondRun();
    EXPECT_EQ(a.marks, (std::vector<RunMark>{{1, 36001.0}}));
    EXPECT_EQ(b.marks, (std::vector<RunMark>{{1, 52202.0}, {2, 52202.5}}));
    EXPECT_EQ(a.whole, (TimeSpan{36000.0, 36004.0}));
    EXPECT_EQ(b.whole, (TimeSpan{52200.0, 52203.0}));
    EXPECT_EQ(markLabel(3), "M3");
}

TEST(RunComparison, TheSecondRunIsAlignedAtTheStartsOrAtAMarkOfEach)
{
    const LoggedRun a = firstRun();
    const LoggedRun b = secondRun();
    const struct
    {
        const char *name;
        RunAlignment alignment;
        std::optional<double> offset;
        TimeSpan both;
    } cases[] = {
        {"starts", {}, -16200.0, {36000.0, 36004.0}},
        {"mark 1 on mark 1", {true, 1, 1}, -16201.0, {35999.0, 36004.0}},
        {"mark 1 on mark 2", {true, 1, 2}, -16201.5, {35998.5, 36004.0}},
        {"a mark the second run lacks", {true, 1, 3}, std::nullopt, {}},
        {"a mark the first run lacks", {true, 2, 1}, std::nullopt, {}},
    };
    for (const auto &c : cases) {
        const std::optional<double> offset =
            alignmentOffset(a.whole, a.marks, b.whole, b.marks, c.alignment);
        EXPECT_EQ(offset, c.offset) << c.name;
        if (offset) {
            EXPECT_EQ(comparedSpan(a.whole, b.whole, *offset), c.both) << c.name;
        }
    }
}

TEST(RunComparison, BracketKeysStepFromMarkToMarkOfBothRuns)
{
    // Mark 1 of A at 36001.0; B's marks 1 and 2 laid over it at 36000.5 and 36001.0.
    const std::vector<double> marks = {36001.0, 36000.5, 36001.0};
    EXPECT_EQ(nextMarkTime(marks, 36000.0), 36000.5);
    EXPECT_EQ(nextMarkTime(marks, 36000.5), 36001.0);
    EXPECT_EQ(nextMarkTime(marks, 36001.0), std::nullopt);
    EXPECT_EQ(previousMarkTime(marks, 36001.0), 36000.5);
    EXPECT_EQ(previousMarkTime(marks, 36000.5), std::nullopt);
    EXPECT_EQ(previousMarkTime({}, 36000.5), std::nullopt);

    const TimeSpan whole{35998.5, 36004.0};
    EXPECT_EQ(spanCentredOn({35998.5, 35999.5}, 36001.0, whole), (TimeSpan{36000.5, 36001.5}));
    // Near the end the span stops at the run's end rather than leaving it.
    EXPECT_EQ(spanCentredOn({35998.5, 36000.5}, 36003.5, whole), (TimeSpan{36002.0, 36004.0}));
}

TEST(RunComparison, ShareOfEachRunsTimeInEachBand)
{
    const LoggedRun a = firstRun();
    const LoggedRun b = secondRun();
    const struct
    {
        const char *name;
        const LoggedRun &run;
        Fuel fuel;
        const char *shares;
    } cases[] = {
        // 16.0 is past the lean limit of 15.5, 11.0 past the rich one of 11.5.
        {"A, petrol", a, Fuel::Petrol, "rich 25.0 %, normal 50.0 %, lean 25.0 %"},
        // Methanol burns at 6.4: every reading of A is far leaner than 15.5/14.7 of it.
        {"A, methanol", a, Fuel::Methanol, "rich 0.0 %, normal 0.0 %, lean 100.0 %"},
        // Lambda 0.75 is richer than 0.78, 1.10 leaner than 1.05, whatever the fuel.
        {"B, petrol", b, Fuel::Petrol, "rich 33.3 %, normal 33.3 %, lean 33.3 %"},
        {"B, propane", b, Fuel::Propane, "rich 33.3 %, normal 33.3 %, lean 33.3 %"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(bandSharesText(bandShares(c.run.log.records, c.run.timeline, c.fuel), "."),
                  c.shares)
            << c.name;

    // Limits of the user's own: lean past 16.5 leaves A's lean second normal.
    const BandShares own =
        bandShares(a.log.records, a.timeline, Fuel::Petrol, {16.5 / 14.7, 11.5 / 14.7});
    EXPECT_EQ(bandSharesText(own, ","), "rich 25,0 %, normal 75,0 %, lean 0,0 %");
    EXPECT_EQ(bandSharesText(bandShares({}, {}, Fuel::Petrol), "."),
              "rich 0.0 %, normal 0.0 %, lean 0.0 %");
}

} // namespace
} // namespace uego
