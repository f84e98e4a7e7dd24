// A test drive's log against real files: marks and their numbers, the records kept before
// START, the extended form's elapsed seconds, and logs started without the dialog (a dated
// file in a folder, a file that is never replaced).
#include "LogTestSupport.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace uego::test {
namespace {

#ifdef _WIN32
constexpr const char *kExistsCause = "the file exists";
#else
constexpr const char *kExistsCause = "file exists";
#endif

// Two clocks run side by side here: clock.time gives the text in a record, while the milliseconds
// passed to take() decide elapsed seconds and the age of kept records. Moving one does not move
// the other, so a test that needs both must set both.
class DriveLogTest : public testing::Test, public LogHarness
{
protected:
    // Fixes the date that goes into dated file names. The time of day stays at the harness's
    // 14:05:08, which several expected records and names rely on.
    DriveLogTest()
    {
        clock.time.year = 2024;
        clock.time.month = 5;
        clock.time.day = 1;
    }

    // One sample tick's live reading at `atMs`; the clock's time of day is the record's.
    RecordTaken take(const std::string &reading, std::int64_t atMs, bool marked = false)
    {
        // The log learns the sample time first, then gets the record of that same moment.
        log.clockTick(atMs);
        return log.takeRecord({reading, atMs, marked});
    }
    // `seconds` of ticks every `stepMs` from `fromMs` with `reading`, the clock's second
    // moving with them from 14:05:00.
    void drive(std::int64_t fromMs, int seconds, int stepMs, const std::string &reading)
    {
        // The end is exclusive: drive(0, 20, 100) ticks from 0 to 19900 and makes 200 records, so
        // the next tick is due at 20000.
        for (std::int64_t at = fromMs; at < fromMs + seconds * 1000; at += stepMs) {
            // Only minute and second follow the ticks: 65000 ms gives 14:06:05. The hour is left
            // alone, so a drive must end before 55 minutes are up.
            clock.time.minute = 5 + static_cast<int>(at / 60000);
            clock.time.second = static_cast<int>(at / 1000 % 60);
            take(reading, at);
        }
    }
    std::vector<std::string> filesInDir() const { return entryNames(m_dir.path()); }
    // The records of a closed log, each without its CR LF.
    static std::vector<std::string> recordsOf(const std::string &bytes)
    {
        std::vector<std::string> lines;
        std::size_t at = 0;
        // Text after the last CR LF is not returned, so a record cut short would show up as a
        // missing one.
        for (std::size_t end; (end = bytes.find("\r\n", at)) != std::string::npos; at = end + 2)
            lines.push_back(bytes.substr(at, end - at));
        // Skips the title and the column line; the min keeps the iterator in range when a file has
        // fewer than two lines.
        return {lines.begin() + std::min<std::size_t>(2, lines.size()), lines.end()};
    }

    TempFolder m_dir;
};

TEST_F(DriveLogTest, MarksAreNumberedFromOneInEachLogOnTheRecordsTheyFellOn)
{
    const std::string first = m_dir / "run1.csv";
    start(first);
    clock.time = {14, 5, 19, 2024, 5, 1};
    // Number 0 stands for a record without a mark.
    EXPECT_EQ(take("14.7", 1000).markNumber, 0);
    const RecordTaken marked = take("14.7", 1100, true);
    EXPECT_EQ(marked.markNumber, 1);
    EXPECT_EQ(marked.timeText, "14:05:19");
    // An unmarked record between two marks uses up no number: the next mark is 2.
    take("14.8", 1200);
    clock.time.second = 20;
    EXPECT_EQ(take("14.9", 1300, true).markNumber, 2);
    stop();

    EXPECT_EQ(readFile(first), "Brolin UEGO datalog\r\n"
                               "Time,AFR/LAMBDA\r\n"
                               "14:05:19,14.7\r\n"
                               "14:05:19,14.7,Mark 1\r\n"
                               "14:05:19,14.8\r\n"
                               "14:05:20,14.9,Mark 2\r\n");

    // The next log counts again from 1.
    const std::string second = m_dir / "run2.csv";
    start(second);
    EXPECT_EQ(take("14.7", 5000, true).markNumber, 1);
    stop();
    // Nothing has moved the clock since the first log, so the record still reads 14:05:20 although
    // its sample time is 5000.
    EXPECT_EQ(recordsOf(readFile(second)), std::vector<std::string>{"14:05:20,14.7,Mark 1"});
}

TEST_F(DriveLogTest, ExtendedRecordsCarryTheSecondsSinceTheFirstRecord)
{
    const struct
    {
        // With a decimal comma the reading and the elapsed time both contain the field separator,
        // so both are quoted. An unmarked record keeps its empty last field, hence the trailing
        // comma.
        const char *decimal;
        const char *reading;
        std::vector<std::string> records;
    } cases[] = {
        {".",
         "14.7",
         {"14:05:08,14.7,0.000,", "14:05:08,14.7,0.100,", "14:05:08,14.7,0.150,Mark 1",
          "14:05:08,14.7,12.350,"}},
        {",",
         "14,7",
         {"14:05:08,\"14,7\",\"0,000\",", "14:05:08,\"14,7\",\"0,100\",",
          "14:05:08,\"14,7\",\"0,150\",Mark 1", "14:05:08,\"14,7\",\"12,350\","}},
    };
    for (const auto &c : cases) {
        regional.decimalSymbol = c.decimal;
        log.setLayout(LogLayout::Extended);
        const std::string path = m_dir / (std::string("ext") + c.decimal + ".csv");
        start(path);
        // The sample clock's own times, whatever the time of day does.
        take(c.reading, 70000);
        // Elapsed time counts from the first record at 70000, not from START or zero: 70100 gives
        // 0.100 and 82350 gives 12.350.
        take(c.reading, 70100);
        take(c.reading, 70150, true);
        take(c.reading, 82350);
        stop();
        const std::string bytes = readFile(path);
        // The title line takes 21 bytes with its CR LF, so searching from 21 finds the end of the
        // column line, and the + 2 includes that CR LF.
        EXPECT_EQ(bytes.substr(0, bytes.find("\r\n", 21) + 2),
                  "Brolin UEGO datalog\r\nTime,AFR/LAMBDA,Elapsed,Mark\r\n")
            << c.decimal;
        EXPECT_EQ(recordsOf(bytes), c.records) << c.decimal;
    }
}

TEST_F(DriveLogTest, StartBeginsWithTheRecordsOfTheLastSecondsAndTheirMarks)
{
    // 30 s kept; 12.0 for 45 s at the normal rate with a mark at 20 s, and one at 40 s, before
    // START. Nothing is written anywhere meanwhile.
    log.setLayout(LogLayout::Extended);
    log.setPreRecord(30);
    drive(0, 20, 100, "12.0");
    clock.time.second = 20;
    EXPECT_TRUE(take("12.0", 20000, true).markKept);
    drive(20100, 20, 100, "12.0");
    clock.time.second = 40;
    const RecordTaken kept = take("12.0", 40100, true);
    EXPECT_TRUE(kept.markKept);
    // A mark made before START is kept but has no number yet; it gets one when a log begins, here
    // Mark 2.
    EXPECT_EQ(kept.markNumber, 0);
    EXPECT_EQ(kept.timeText, "14:05:40");
    drive(40200, 5, 100, "12.0");
    EXPECT_TRUE(filesInDir().empty());
    // The last tick is at 45100 and the span reaches back to 15100. Both ends count, so 30 s at
    // 100 ms make 301 records.
    EXPECT_EQ(log.preRecord().size(), 301u);

    const std::string path = m_dir / "run1.csv";
    clock.time.second = 45;
    start(path);
    EXPECT_EQ(log.preRecord().size(), 0u) << "kept no more once in the file";
    clock.time.second = 46;
    // Kept marks are numbered first and the live ones carry on from them.
    EXPECT_EQ(take("16.0", 45200, true).markNumber, 3) << "after the two kept";
    stop();

    const std::vector<std::string> records = recordsOf(readFile(path));
    ASSERT_EQ(records.size(), 302u);
    // The oldest kept is 30 s before the last: 15.1 s into the drive, elapsed 0 there.
    EXPECT_EQ(records.front(), "14:05:15,12.0,0.000,");
    // The index follows from the sample times: the mark at 20000 is 4900 ms after the oldest
    // record at 15100, which is 49 steps of 100 ms. The one at 40100 is 250 steps after it.
    EXPECT_EQ(records[49], "14:05:20,12.0,4.900,Mark 1");
    EXPECT_EQ(records[250], "14:05:40,12.0,25.000,Mark 2");
    EXPECT_EQ(records[300], "14:05:45,12.0,30.000,");
    EXPECT_EQ(records.back(), "14:05:46,16.0,30.100,Mark 3");
    int marks = 0;
    for (const std::string &record : records)
        marks += record.find("Mark") != std::string::npos;
    EXPECT_EQ(marks, 3);
}

TEST_F(DriveLogTest, ALogStartedBeforeTheRingFilledBeginsWithWhatThereIs)
{
    log.setPreRecord(60);
    drive(0, 5, 50, "12.0"); // 5 s at the fast rate
    const std::string path = m_dir / "run1.csv";
    start(path);
    stop();
    const std::vector<std::string> records = recordsOf(readFile(path));
    // 5 s at 50 ms make 100 records, the last at 4950, which is why its time is still 14:05:04.
    ASSERT_EQ(records.size(), 100u);
    EXPECT_EQ(records.front(), "14:05:00,12.0");
    EXPECT_EQ(records.back(), "14:05:04,12.0");
}

TEST_F(DriveLogTest, KeptRecordsOlderThanTheSpanAtStartAreLeftOut)
{
    // The readings stop after 10 s; START comes 35 s later: the 30 s before it hold nothing.
    log.setPreRecord(30);
    drive(0, 10, 100, "12.0");
    // Moves the sample time on without a record. The span now begins at 15000, and the last
    // reading was at 9900.
    log.clockTick(45000);
    const std::string path = m_dir / "run1.csv";
    start(path);
    stop();
    EXPECT_EQ(readFile(path), kHeader);
}

TEST_F(DriveLogTest, OffByDefaultAndWhenTurnedOff)
{
    drive(0, 3, 100, "12.0");
    start(m_dir / "run1.csv");
    stop();
    EXPECT_EQ(readFile(m_dir / "run1.csv"), kHeader);
    EXPECT_FALSE(log.state().preRecording);

    log.setPreRecord(60);
    EXPECT_TRUE(log.state().preRecording);
    drive(10000, 3, 100, "12.0");
    // Turning the ring off also drops what it held: the 30 records just taken must not appear in
    // run2.csv.
    log.setPreRecord(0);
    EXPECT_FALSE(log.state().preRecording);
    start(m_dir / "run2.csv");
    stop();
    EXPECT_EQ(readFile(m_dir / "run2.csv"), kHeader);
}

TEST_F(DriveLogTest, AFolderGetsAFreshDatedFileAndTheKeyAnotherWithoutTheDialog)
{
    log.startAt(m_dir.utf8());
    EXPECT_EQ(observed(), kLogging);
    take("14.7", 0);
    stop();
    EXPECT_EQ(filesInDir(), std::vector<std::string>{"uego-2024-05-01-140508.csv"});
    EXPECT_EQ(readFile(m_dir / "uego-2024-05-01-140508.csv"), kHeader + "14:05:08,14.7\r\n");

    // Ctrl+L again within the same second: the name is taken, the next gets a number.
    log.startFromKey();
    EXPECT_EQ(observed(), kLogging);
    stop();
    // One second later the dated name is free again, so no number is added.
    clock.time.second = 9;
    log.startFromKey();
    stop();
    // In character order '-' comes before '.', so the numbered file is listed ahead of the plain
    // one.
    EXPECT_EQ(filesInDir(), (std::vector<std::string>{"uego-2024-05-01-140508-2.csv",
                                                      "uego-2024-05-01-140508.csv",
                                                      "uego-2024-05-01-140509.csv"}));
    EXPECT_TRUE(view.proposedPaths.empty()) << "no dialog";
    EXPECT_TRUE(view.errorReports.empty());

    // START keeps its dialog.
    log.start();
    EXPECT_EQ(view.proposedPaths.size(), 1u);
}

TEST_F(DriveLogTest, AFileThereAlreadyIsNeverReplaced)
{
    const std::string path = m_dir / "run1.csv";
    // The text is unlike any log's, so even a rewritten header would be noticed.
    writeFile(path, "last week's run\r\n");

    log.startAt(path);

    EXPECT_EQ(observed(), kIdle);
    EXPECT_EQ(readFile(path), "last week's run\r\n");
    EXPECT_EQ(view.errorReports,
              std::vector<std::string>{std::string("Cannot create run1.csv: ") + kExistsCause +
                                       ". A log started without the dialog never replaces a "
                                       "file: name a new file or a folder, or press START "
                                       "again."});
    EXPECT_EQ(log.state().statusText, "Not logging: cannot create run1.csv");

    // The key then starts a dated file beside it.
    log.startFromKey();
    EXPECT_EQ(observed(), kLogging);
    stop();
    // The refused path still decides the folder for the key's dated file.
    EXPECT_EQ(filesInDir(), (std::vector<std::string>{"run1.csv", "uego-2024-05-01-140508.csv"}));
}

#ifndef _WIN32
TEST_F(DriveLogTest, ALinkIsNotFollowedToTheFileItNames)
{
    const std::string target = m_dir / "target.csv";
    writeFile(target, "kept\r\n");
    std::filesystem::create_symlink(pathOf(target), pathOf(m_dir / "link.csv"));
    // This link's target does not exist. Opening it the ordinary way would create nowhere.csv
    // through the link, so the refusal has to concern the link's own name.
    std::filesystem::create_symlink(pathOf(m_dir / "nowhere.csv"), pathOf(m_dir / "dangling.csv"));

    log.startAt(m_dir / "link.csv");
    log.startAt(m_dir / "dangling.csv");

    EXPECT_EQ(observed(), kIdle);
    EXPECT_EQ(readFile(target), "kept\r\n");
    // exists() follows links, so it is asked about the target and not about the link, to show that
    // nothing was created there.
    EXPECT_FALSE(std::filesystem::exists(pathOf(m_dir / "nowhere.csv")));
    EXPECT_EQ(view.errorReports.size(), 2u);
}
#endif

TEST_F(DriveLogTest, AFileThatCannotBeMadeIsToldAsStartTellsIt)
{
    const std::string path = m_dir / "no-such-folder/run1.csv";
    log.startAt(path);
    LogHarness dialog;
    // A second, separate log takes the same path through the dialog. Comparing the two views'
    // reports holds both ways of starting to one wording without repeating it here.
    dialog.start(path);

    EXPECT_EQ(observed(), kIdle);
    ASSERT_EQ(view.errorReports.size(), 1u);
    EXPECT_EQ(view.errorReports, dialog.view.errorReports);
}

TEST_F(DriveLogTest, TheDialogProposesTheFormChosenLast)
{
    // An empty answer creates no log, but the proposal is recorded all the same, so each call
    // shows the layout offered at that moment.
    start(std::nullopt);
    log.setLayout(LogLayout::Extended);
    start(std::nullopt);
    EXPECT_EQ(view.proposedLayouts,
              (std::vector<LogLayout>{LogLayout::Classic, LogLayout::Extended}));
}

} // namespace
} // namespace uego::test
