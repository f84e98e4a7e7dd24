// A write that fails ends the log at once: one message that says what happened, to which
// file, up to when the file holds records and what to do; the bell once; the file cut back to
// its last whole record; nothing written after it until the next START.
#include "LogTestSupport.h"
#include "platform/OutputFile.h"

#include <algorithm>
#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#endif

namespace uego::test {
namespace {

// The system's file, except that its n-th write lets only `partial` bytes through and fails.
class FailingFile final : public platform::WritableFile
{
public:
    int create(const std::string &path) override { return m_real.create(path); }
    int createNew(const std::string &path) override { return m_real.createNew(path); }
    int write(const char *data, std::size_t size, std::size_t &written) override
    {
        if (++writes != failAt)
            return m_real.write(data, size, written);
        m_real.write(data, std::min(partial, size), written);
        return error;
    }
    int truncate(std::uint64_t size) override { return m_real.truncate(size); }
    int close() override { return m_real.close(); }
    void release() override { m_real.release(); }
    bool isOpen() const override { return m_real.isOpen(); }

    int writes = 0; // write-outs asked of the file
    int failAt = 0;
    std::size_t partial = 0;
    int error = 0;

private:
    platform::OutputFile m_real;
};

struct FailureCase
{
    const char *name;
    int failAt;          // which write-out fails
    std::size_t partial; // bytes of it that reach the file
    int error;
    std::size_t fileSize; // what the file holds afterwards: header (38) and 15-byte records
    const char *message;
};

constexpr int kRecords = 40; // ticks of the run; the write-outs fall at records 6, 15, 24, 32

#ifdef _WIN32
constexpr FailureCase kCases[] = {
    {"DiskFullAtTheFirstWriteOut", 1, 0, ERROR_DISK_FULL, 0,
     "Logging stopped: the disk is full. run1.csv holds no records. Free some space and "
     "press START to log again."},
    {"DiskFullCutsARecord", 2, 100, ERROR_DISK_FULL, 218,
     "Logging stopped: the disk is full. run1.csv holds the records up to 14:05:19. Free some "
     "space and press START to log again."},
    {"WriteProtected", 2, 0, ERROR_WRITE_PROTECT, 128,
     "Logging stopped: the media is write protected. run1.csv holds the records up to "
     "14:05:13. Choose a folder on a writable disk and press START to log again."},
    {"DeviceGone", 3, 7, ERROR_DEVICE_NOT_CONNECTED, 263,
     "Logging stopped: system error 1167. run1.csv holds the records up to 14:05:22. Check "
     "the disk and press START to log again."},
};
#else
constexpr FailureCase kCases[] = {
    {"DiskFullAtTheFirstWriteOut", 1, 0, ENOSPC, 0,
     "Logging stopped: the disk is full. run1.csv holds no records. Free some space and "
     "press START to log again."},
    {"DiskFullCutsARecord", 2, 100, ENOSPC, 218,
     "Logging stopped: the disk is full. run1.csv holds the records up to 14:05:19. Free some "
     "space and press START to log again."},
    {"QuotaUsedUp", 2, 127, EDQUOT, 248,
     "Logging stopped: the disk is full. run1.csv holds the records up to 14:05:21. Free some "
     "space and press START to log again."},
    {"ReadOnlyFileSystem", 2, 0, EROFS, 128,
     "Logging stopped: read-only file system. run1.csv holds the records up to 14:05:13. "
     "Choose a folder on a writable disk and press START to log again."},
    {"InputOutputError", 3, 7, EIO, 263,
     "Logging stopped: input/output error. run1.csv holds the records up to 14:05:22. Check "
     "the disk and press START to log again."},
    {"FileTooLarge", 4, 50, EFBIG, 428,
     "Logging stopped: file too large. run1.csv holds the records up to 14:05:33. Check the "
     "disk and press START to log again."},
};
#endif

// The log over the failing file, with LogHarness's clock, settings and view.
struct FailingLog
{
    FailingLog()
    {
        regional.twentyFourHour = true;
        regional.hourLeadingZero = true;
    }

    FakeView view;
    FakeClock clock;
    RegionalSettings regional;
    FailingFile file;
    DataLog log{view, clock, regional, &file};

    bool tick()
    {
        const bool written = writeRecord(log, "14.7");
        clock.time.second = (clock.time.second + 1) % 60;
        return written;
    }
    std::string idleLook() const
    {
        FakeView window;
        window.showLog(log.state());
        return std::string(log.logging() ? "logging" : "idle") +
               (window.lampOf(Lamp::LogToDisk) == LampColour::Off ? " lamp off" : " lamp lit") +
               (window.logStartEnabled ? " START on" : " START off") +
               (window.logStopEnabled ? " STOP on" : " STOP off");
    }
};

// Every record as the log writes it from 14:05:08 on, one a second.
std::string recordsFrom(int count)
{
    std::string all = kHeader;
    for (int i = 0; i < count; ++i) {
        const int second = 8 + i;
        all +=
            "14:05:" + std::string(second < 10 ? "0" : "") + std::to_string(second) + ",14.7\r\n";
    }
    return all;
}

class WriteFailureTest : public testing::TestWithParam<FailureCase>
{
protected:
    TempFolder m_dir;
};

TEST_P(WriteFailureTest, EndsTheLogOnAWholeRecordWithOneMessage)
{
    const FailureCase &fault = GetParam();
    FailingLog rig;
    rig.file.failAt = fault.failAt;
    rig.file.partial = fault.partial;
    rig.file.error = fault.error;
    const std::string path = m_dir / "run1.csv";
    rig.log.start();
    rig.log.create(path);
    ASSERT_TRUE(rig.log.logging());

    int failedAt = -1;
    for (int i = 0; i < kRecords; ++i) {
        if (!rig.tick() && failedAt < 0)
            failedAt = i;
    }

    EXPECT_GE(failedAt, 0);
    EXPECT_EQ(rig.view.errorReports, std::vector<std::string>{fault.message});
    EXPECT_EQ(rig.view.beeps, 1);
    EXPECT_EQ(rig.idleLook(), "idle lamp off START on STOP off");
    EXPECT_EQ(rig.file.writes, fault.failAt) << "nothing is written after the failure";
    EXPECT_FALSE(rig.file.isOpen());
    const std::string onDisk = readFile(path);
    EXPECT_EQ(onDisk.size(), fault.fileSize);
    EXPECT_EQ(onDisk, recordsFrom(kRecords).substr(0, onDisk.size()));
    if (!onDisk.empty()) {
        EXPECT_EQ(onDisk.substr(onDisk.size() - 2), "\r\n") << "the last record is whole";
    }

    // STOP and the exit have nothing left to do; the short form stays until the next START.
    rig.log.stop();
    rig.log.closeAtExit();
    EXPECT_EQ(rig.view.errorReports.size(), 1u);
    EXPECT_EQ(rig.view.beeps, 1);
    EXPECT_EQ(readFile(path), onDisk);
    EXPECT_EQ(rig.log.state().statusText.rfind("Logging stopped: ", 0), 0u);

    // A new START logs again, from the first line.
    rig.file.failAt = 0;
    rig.log.start();
    EXPECT_EQ(rig.log.state().statusText, "");
    rig.log.create(path);
    rig.tick();
    rig.log.stop();
    EXPECT_EQ(readFile(path), kHeader + "14:05:48,14.7\r\n");
}

INSTANTIATE_TEST_SUITE_P(Faults, WriteFailureTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<FailureCase> &tested) {
                             return tested.param.name;
                         });

// The write-out at STOP and at exit: the file keeps the records that reached it whole.
TEST(WriteFailureAtClose, StopAndExitEndTheLogOnAWholeRecord)
{
    for (const bool atExit : {false, true}) {
        SCOPED_TRACE(atExit ? "exit" : "STOP");
        const TempFolder dir("uego-log");
        FailingLog rig;
        rig.file.failAt = 1; // the close's write-out: header and three records, 83 bytes
        rig.file.partial = 60;
#ifdef _WIN32
        rig.file.error = ERROR_DISK_FULL;
#else
        rig.file.error = ENOSPC;
#endif
        const std::string path = dir / "run1.csv";
        rig.log.start();
        rig.log.create(path);
        for (int i = 0; i < 3; ++i)
            ASSERT_TRUE(rig.tick());
        if (atExit)
            rig.log.closeAtExit();
        else
            rig.log.stop();

        EXPECT_EQ(rig.view.errorReports,
                  std::vector<std::string>{
                      "Logging stopped: the disk is full. run1.csv holds the records up to "
                      "14:05:08. Free some space and press START to log again."});
        EXPECT_EQ(rig.view.beeps, 1);
        EXPECT_EQ(rig.idleLook(), "idle lamp off START on STOP off");
        EXPECT_EQ(readFile(path), kHeader + "14:05:08,14.7\r\n");
        EXPECT_FALSE(rig.file.isOpen());
    }
}

// While logging the status text names the file and counts the time from the START, past
// midnight too; idle, it is empty.
TEST(LogStatusText, NamesTheFileAndTheTimeSinceStart)
{
    const TempFolder dir("uego-log");
    FailingLog rig;
    EXPECT_EQ(rig.log.state().statusText, "");
    rig.clock.time = {23, 59, 50};
    rig.log.start();
    rig.log.create(dir / "night run.csv");
    EXPECT_EQ(rig.log.state().statusText, "Logging to night run.csv  0:00:00");
    rig.clock.time = {23, 59, 59};
    EXPECT_EQ(rig.log.state().statusText, "Logging to night run.csv  0:00:09");
    rig.clock.time = {1, 2, 3};
    EXPECT_EQ(rig.log.state().statusText, "Logging to night run.csv  1:02:13");
    rig.log.stop();
    EXPECT_EQ(rig.log.state().statusText, "");
}

} // namespace
} // namespace uego::test
