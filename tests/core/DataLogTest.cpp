// START, records and STOP of the data log against real files, byte for byte.
#include "LogTestSupport.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace uego::test {
namespace {

class DataLogTest : public testing::Test, public LogHarness
{
protected:
    std::vector<std::string> filesInDir() const { return entryNames(m_dir.path()); }

    TempFolder m_dir;
};

TEST_F(DataLogTest, CancellingTheDialogChangesNothing)
{
    start(std::nullopt);

    EXPECT_EQ(observed(), kIdle);
    EXPECT_EQ(view.proposedPaths, std::vector<std::string>{""});
    EXPECT_TRUE(filesInDir().empty());
    EXPECT_TRUE(view.errorReports.empty());
    start(std::nullopt);
    EXPECT_EQ(view.proposedPaths, (std::vector<std::string>{"", ""})) << "no name taken";
}

TEST_F(DataLogTest, StartThenStopAtOnceLeavesTheTwoHeaderLines)
{
    // A name typed as run1 comes back from the dialog as run1.txt; the log creates exactly
    // the path the dialog confirmed.
    const std::string path = m_dir / "run1.txt";
    start(path);

    EXPECT_EQ(observed(), kLogging);
    // The header lines wait in the buffer: a reader sees an empty file.
    EXPECT_EQ(fileSize(path), 0);

    stop();
    EXPECT_EQ(observed(), kIdle);
    EXPECT_EQ(readFile(path), kHeader);
    EXPECT_EQ(filesInDir(), std::vector<std::string>{"run1.txt"});
    EXPECT_TRUE(view.errorReports.empty());
    start(std::nullopt);
    EXPECT_EQ(view.proposedPaths.back(), path) << "the name is kept after STOP";
}

TEST_F(DataLogTest, RecordsCarryTheTimeOfDayAndTheCallersReading)
{
    // 12-hour clock without leading zero, designators after the time, started a moment
    // before 2:05:09 in the afternoon; the display switches to lambda after three records.
    regional.twentyFourHour = false;
    regional.hourLeadingZero = false;
    regional.amDesignator = "AM";
    regional.pmDesignator = "PM";
    const std::string path = m_dir / "run.txt";
    start(path);

    clock.time = {14, 5, 8};
    EXPECT_TRUE(writeRecord(log, "14.7"));
    clock.time = {14, 5, 9};
    EXPECT_TRUE(writeRecord(log, "14.7"));
    EXPECT_TRUE(writeRecord(log, "14.6"));
    EXPECT_TRUE(writeRecord(log, "1.00"));
    clock.time = {14, 5, 10};
    EXPECT_TRUE(writeRecord(log, "0.99"));
    stop();

    EXPECT_EQ(readFile(path), "Brolin UEGO datalog\r\n"
                              "Time,AFR/LAMBDA\r\n"
                              "2:05:08 PM,14.7\r\n"
                              "2:05:09 PM,14.7\r\n"
                              "2:05:09 PM,14.6\r\n"
                              "2:05:09 PM,1.00\r\n"
                              "2:05:10 PM,0.99\r\n");
    EXPECT_TRUE(view.errorReports.empty());
}

struct RecordCase
{
    const char *name;
    RegionalSettings regional;
    TimeOfDay time;
    const char *reading;
    const char *record;
};

RegionalSettings regional(bool twentyFour, bool leadingZero, bool before,
                          const std::string &decimal = ".")
{
    RegionalSettings settings;
    settings.twentyFourHour = twentyFour;
    settings.hourLeadingZero = leadingZero;
    settings.designatorBefore = before;
    settings.decimalSymbol = decimal;
    settings.amDesignator = "AM";
    settings.pmDesignator = "PM";
    return settings;
}

class RecordLineTest : public testing::TestWithParam<RecordCase>, public LogHarness
{
protected:
    TempFolder m_dir;
};

// The third line of a log holding one record, under the regional settings of each case.
TEST_P(RecordLineTest, ThirdLineOfTheFile)
{
    regional = GetParam().regional;
    clock.time = GetParam().time;
    const std::string path = m_dir / "log.txt";
    start(path);
    ASSERT_TRUE(writeRecord(log, GetParam().reading));
    stop();

    EXPECT_EQ(readFile(path), kHeader + GetParam().record + "\r\n");
}

INSTANTIATE_TEST_SUITE_P(
    RegionalSettings, RecordLineTest,
    testing::Values(
        // A comma as the decimal symbol: the reading is one quoted field, as CSV has it, so
        // a spreadsheet reads 14.7 rather than the two numbers 14 and 7.
        RecordCase{"CommaDecimal",
                   regional(true, true, false, ","),
                   {14, 5, 9},
                   "14,7",
                   "14:05:09,\"14,7\""},
        RecordCase{"CommaDecimalLambda",
                   regional(true, true, false, ","),
                   {14, 5, 9},
                   "1,00",
                   "14:05:09,\"1,00\""},
        // Any other decimal symbol leaves the record unquoted, byte for byte as before (one
        // outside ASCII: DataLogLocalTextTest, DataLogWin32Test).
        RecordCase{"PointDecimal12",
                   regional(false, false, false, "."),
                   {5, 11, 35},
                   "14.7",
                   "5:11:35 AM,14.7"},
        // Unusual settings that collide with CSV's own characters: a quote is doubled inside
        // the quoted field, and a designator holding a comma quotes the time.
        RecordCase{"QuoteDecimal",
                   regional(true, true, false, "\""),
                   {14, 5, 9},
                   "14\"7",
                   "14:05:09,\"14\"\"7\""},
        RecordCase{"CommaInDesignator",
                   [] {
                       RegionalSettings r = regional(false, false, false, ",");
                       r.pmDesignator = "p,m";
                       return r;
                   }(),
                   {14, 5, 9},
                   "14,7",
                   "\"2:05:09 p,m\",\"14,7\""},
        RecordCase{"Noon12", regional(false, false, false), {12, 0, 0}, "14.7", "12:00:00 PM,14.7"},
        RecordCase{
            "Midnight12", regional(false, false, false), {0, 0, 0}, "14.7", "12:00:00 AM,14.7"},
        RecordCase{
            "DesignatorBefore", regional(false, false, true), {9, 5, 3}, "14.7", "AM 9:05:03,14.7"},
        RecordCase{
            "LeadingZero24", regional(true, true, false), {9, 5, 3}, "14.7", "09:05:03,14.7"},
        RecordCase{"Lambda", regional(true, false, false), {9, 5, 3}, "1.00", "9:05:03,1.00"},
        RecordCase{"ThreeCharacterReading",
                   regional(true, true, false),
                   {23, 59, 59},
                   "9.8",
                   "23:59:59,9.8"}),
    [](const testing::TestParamInfo<RecordCase> &tested) { return tested.param.name; });

TEST_F(DataLogTest, FileGrowsInWhole128ByteBlocksAndHoldsEveryRecordAfterStop)
{
    const std::string path = m_dir / "blocks.txt";
    start(path);

    // Readings of three and four characters, so records of 14 and 15 bytes fall across the
    // block boundaries at every offset.
    for (int i = 0; i < 100; ++i) {
        ASSERT_TRUE(tick(i % 3 == 0 ? "9.8" : "14.7"));
        const std::string onDisk = readFile(path);
        ASSERT_EQ(onDisk.size() % 128u, 0u) << "after record " << i;
        // Every filled block is out, nothing beyond it: the last record is as a rule cut.
        ASSERT_EQ(onDisk, wholeBlocksOf(expected)) << "after record " << i;
    }
    EXPECT_EQ(observed(), kLogging);

    stop();
    EXPECT_EQ(observed(), kIdle);
    EXPECT_EQ(readFile(path), expected);
    EXPECT_TRUE(view.errorReports.empty());
}

TEST_F(DataLogTest, SecondStartProposesThePreviousPathAndReplacesTheFile)
{
    const std::string path = m_dir / "run.txt";
    writeFile(path, std::string(1000, 'o')); // an older file of that name, chosen and confirmed
    start(path);
    for (int i = 0; i < 20; ++i)
        tick();
    stop();
    ASSERT_EQ(readFile(path), expected);

    start(path); // confirmed again in the dialog
    tick("1.00");
    stop();

    EXPECT_EQ(view.proposedPaths, (std::vector<std::string>{"", path}));
    EXPECT_EQ(readFile(path), expected);
    EXPECT_EQ(expected, kHeader + "14:05:28,1.00\r\n");
    EXPECT_EQ(observed(), kIdle);
}

TEST_F(DataLogTest, CloseAtExitCompletesTheLogAndLeavesLoggingAsItIs)
{
    const std::string path = m_dir / "exit.txt";
    start(path);
    for (int i = 0; i < 12; ++i)
        tick();
    const int descriptors = openDescriptorCount();

    log.closeAtExit();

    EXPECT_EQ(readFile(path), expected); // ends with the last record and its CR LF
    EXPECT_TRUE(log.logging());
    EXPECT_EQ(openDescriptorCount(), descriptors - 1) << "the file is released";
    EXPECT_TRUE(view.errorReports.empty());
}

} // namespace
} // namespace uego::test
