// Marks through the monitor's own events: M lands on the next record the sample clock takes,
// each record takes one mark, a mark waits without a signal and says so, the confirmation
// lasts a couple of seconds, and the trend graph and the gauge's strip draw the mark's line.
#include "Fakes.h"
#include "Monitor.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace uego {
namespace {

struct Rig : test::MonitorRig<>
{
    // COM1 open, petrol 14.7 live.
    Rig()
    {
        openPort();
        receive(147, 200);
    }
    void tick(int ms = 100)
    {
        nowMs += ms;
        sampleTick();
    }
    std::string notice() const { return view.markNotices.empty() ? "" : view.markNotices.back(); }
    std::vector<bool> marksTaken() const
    {
        std::vector<bool> marks;
        for (const SampleRecord &record : log.taken)
            marks.push_back(record.marked);
        return marks;
    }
};

TEST(MarkWiring, AMarkFallsOnTheNextRecordAndIsConfirmed)
{
    Rig rig;
    rig.startLog();
    rig.tick();
    rig.monitor.onMark();
    EXPECT_EQ(rig.notice(), "") << "said once it has fallen, within a sample period";
    rig.tick();
    rig.tick();

    EXPECT_EQ(rig.marksTaken(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(rig.notice(), "Mark 1 at 14:05:19");
    // The graph's line across the whole height where the trace stands, with its label.
    ASSERT_FALSE(rig.canvas.texts.empty());
    EXPECT_EQ(rig.canvas.texts.back().text, "M1");
    EXPECT_EQ(rig.canvas.texts.back().colour, kMarkColour);
    bool lineAcross = false;
    for (const auto &segment : rig.canvas.segments)
        lineAcross |= segment.colour == kMarkColour && segment.x1 == segment.x2 &&
                      segment.y1 == 0 && segment.y2 == 199 &&
                      segment.x1 == rig.canvas.texts.back().x - 2;
    EXPECT_TRUE(lineAcross);
}

TEST(MarkWiring, TwoPressesBeforeARecordFallOnTwoRecordsInTurn)
{
    Rig rig;
    rig.startLog();
    rig.monitor.onMark();
    rig.monitor.onMark();
    rig.tick();
    EXPECT_EQ(rig.notice(), "Mark 1 at 14:05:19");
    rig.tick();
    EXPECT_EQ(rig.notice(), "Mark 2 at 14:05:19");
    rig.tick();
    EXPECT_EQ(rig.marksTaken(), (std::vector<bool>{true, true, false}));
}

TEST(MarkWiring, WithoutASignalAMarkWaitsForTheNextReadingAndSaysSo)
{
    Rig rig;
    rig.startLog();
    rig.watchdogTicks(5); // the link is lost
    rig.monitor.onMark();
    EXPECT_EQ(rig.notice(), "Mark waiting for a reading");
    rig.tick();
    rig.tick();
    rig.monitor.onMark();
    EXPECT_EQ(rig.notice(), "2 marks waiting for a reading");
    EXPECT_TRUE(rig.log.taken.empty());

    rig.receive(147, 200); // the readings come back
    rig.tick();
    EXPECT_EQ(rig.notice(), "Mark 1 at 14:05:19");
    rig.tick();
    EXPECT_EQ(rig.notice(), "Mark 2 at 14:05:19");
    EXPECT_EQ(rig.marksTaken(), (std::vector<bool>{true, true}));
}

TEST(MarkWiring, TheConfirmationLastsTwoAndAHalfSeconds)
{
    Rig rig;
    rig.startLog();
    rig.monitor.onMark();
    rig.tick(); // falls at 1100 ms
    rig.tick(2400);
    EXPECT_EQ(rig.notice(), "Mark 1 at 14:05:19");
    rig.tick(100); // 2500 ms after
    EXPECT_EQ(rig.notice(), "");
}

TEST(MarkWiring, WhileNotLoggingAMarkIsShownAndKeptWithThePreRecord)
{
    Rig rig;
    rig.monitor.onMark();
    rig.tick();
    EXPECT_EQ(rig.notice(), "Mark at 14:05:19 (not logging)");
    EXPECT_EQ(rig.canvas.texts.back().text, "M");

    // With the records before START kept, the log keeps the mark (DataLogDriveTest); the
    // screen says so.
    struct KeepingLog : test::FakeRecordLog
    {
        RecordTaken takeRecord(const SampleRecord &record) override
        {
            RecordTaken result = FakeRecordLog::takeRecord(record);
            result.markKept = record.marked && preRecordSeconds > 0;
            return result;
        }
    };
    test::FakeView view;
    test::FakeLink link;
    test::RecordingCanvas canvas;
    KeepingLog log;
    RegionalSettings regional;
    Monitor monitor{view, view, link, canvas, log, regional};
    monitor.start();
    link.portPresent[1] = true;
    monitor.onActivated();
    monitor.onBytesArrived(test::controllerFrame(147, 200), 1000);
    monitor.onPreRecordChosen(60);
    EXPECT_TRUE(view.log.preRecording) << "the menu's check";
    monitor.onMark();
    monitor.onSampleTick(1100);
    EXPECT_EQ(view.markNotices.back(), "Mark at 14:05:19 (kept for the next log)");
    ASSERT_EQ(log.taken.size(), 1u);
    EXPECT_TRUE(log.taken[0].marked);
    EXPECT_EQ(log.taken[0].atMs, 1100);
}

TEST(MarkWiring, TheGaugeHasTheConfirmationAndTheStripTheMarksLine)
{
    Rig rig;
    rig.startLog();
    rig.monitor.onGaugeShown(true, rig.nowMs);
    rig.monitor.onMark();
    rig.tick();
    EXPECT_EQ(rig.view.gauge.markNotice, "Mark 1 at 14:05:19");
    ASSERT_EQ(rig.view.gauge.trend.marks.size(), 1u);
    EXPECT_EQ(rig.view.gauge.trend.marks[0].label, "M1");
    EXPECT_DOUBLE_EQ(rig.view.gauge.trend.marks[0].x, 1.0);
    // Half a minute later it stands halfway across; after a minute it is gone.
    rig.tick(30000);
    ASSERT_EQ(rig.view.gauge.trend.marks.size(), 1u);
    EXPECT_DOUBLE_EQ(rig.view.gauge.trend.marks[0].x, 0.5);
    EXPECT_EQ(rig.view.gauge.markNotice, "");
    rig.tick(30100);
    EXPECT_TRUE(rig.view.gauge.trend.marks.empty());
}

TEST(MarkWiring, KeyAndMenuOfTheLogReachTheLog)
{
    Rig rig;
    rig.monitor.onPreRecordChosen(60);
    EXPECT_EQ(rig.log.preRecordSeconds, 60);
    EXPECT_TRUE(rig.view.log.preRecording);
    rig.monitor.onPreRecordChosen(0);
    EXPECT_FALSE(rig.view.log.preRecording);

    rig.monitor.onLogLayoutChosen(LogLayout::Extended);
    EXPECT_EQ(rig.log.chosenLayout, LogLayout::Extended);
    rig.monitor.onLogFileChosen("run1.csv", LogLayout::Classic);
    EXPECT_EQ(rig.log.chosenLayout, LogLayout::Classic) << "the dialog's type decides";

    // Ctrl+L stops, and starts the way the log decides (the dialog, or a dated file).
    rig.monitor.onLogStartOrStop();
    EXPECT_FALSE(rig.log.isLogging);
    rig.monitor.onLogStartOrStop();
    EXPECT_EQ(rig.log.keyStarts, 1);
    EXPECT_EQ(rig.log.starts, 0);

    rig.monitor.onLogAtStart("/tmp/runs");
    EXPECT_EQ(rig.log.fileName, "/tmp/runs");
}

} // namespace
} // namespace uego
