// The data log under real failures of the Linux file system: what the user is told, the state
// the log is left in, and that the file ends on a whole record.
#include "FileErrorCauses.h"
#include "LinuxFileFaults.h"

#include <cerrno>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace uego::test {
namespace {

using platform::FileErrorKind;
INSTANTIATE_TEST_SUITE_P(
    SystemErrors, FileErrorCauseTest,
    testing::Values(FileErrorCase{ENOSPC, FileErrorKind::DiskFull, "no space left on device"},
                    FileErrorCase{EDQUOT, FileErrorKind::DiskFull, "disk quota exceeded"},
                    FileErrorCase{EROFS, FileErrorKind::ReadOnly, "read-only file system"},
                    FileErrorCase{ENOENT, FileErrorKind::NoSuchPath, "no such file or directory"},
                    FileErrorCase{ENOTDIR, FileErrorKind::NoSuchPath, "not a directory"},
                    FileErrorCase{EACCES, FileErrorKind::Denied, "permission denied"},
                    FileErrorCase{EPERM, FileErrorKind::Denied, "operation not permitted"},
                    FileErrorCase{EISDIR, FileErrorKind::Other, "is a directory"},
                    FileErrorCase{ENXIO, FileErrorKind::Other, "no such device or address"},
                    FileErrorCase{EMFILE, FileErrorKind::Other, "too many open files"},
                    FileErrorCase{EFBIG, FileErrorKind::Other, "file too large"},
                    FileErrorCase{EIO, FileErrorKind::Other, "input/output error"},
                    FileErrorCase{ENAMETOOLONG, FileErrorKind::Other, "file name too long"}));

// Names on Linux that exist without a file behind them.
INSTANTIATE_TEST_SUITE_P(
    SpecialFiles, CreateFaultTest,
    testing::Values(
        CreateFault{"SocketChosenAsFile",
                    [](const TempFolder &dir) {
                        const std::string path = dir / "socket";
                        sockaddr_un address{};
                        address.sun_family = AF_UNIX;
                        path.copy(address.sun_path, sizeof address.sun_path - 1);
                        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
                        ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address);
                        ::close(fd); // the socket's name stays, with nothing to open behind it
                        return path;
                    },
                    "Cannot create socket: no such device or address. Check the file's name "
                    "and folder and press START again."},
        CreateFault{"FifoWithNoReader", // must fail at once, not wait for a reader
                    [](const TempFolder &dir) {
                        const std::string path = dir / "pipe.txt";
                        ::mkfifo(path.c_str(), 0666);
                        return path;
                    },
                    "Cannot create pipe.txt: no such device or address. Check the file's name "
                    "and folder and press START again."}),
    [](const testing::TestParamInfo<CreateFault> &tested) { return tested.param.name; });

class DataLogFaultTest : public testing::Test, public LogHarness
{
protected:
    TempFolder m_dir;
};

TEST_F(DataLogFaultTest, PipeThatStopsTakingBytesEndsTheLogInsteadOfBlocking)
{
    // A FIFO whose reader never reads: once the pipe is full a blocking write-out would
    // freeze the window for good (and this test with it).
    const std::string fifo = m_dir / "pipe.txt";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0666), 0);
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);

    start(fifo);
    ASSERT_EQ(observed(), kLogging);
    int written = 0;
    for (int i = 0; i < 6000; ++i) // about 96 KB: more than a pipe holds
        written += tick() ? 1 : 0;
    EXPECT_LT(written, 6000);
    ASSERT_EQ(view.errorReports.size(), 1u);
    EXPECT_EQ(view.errorReports[0].rfind("Logging stopped: resource temporarily unavailable. "
                                         "pipe.txt holds the records up to ",
                                         0),
              0u)
        << view.errorReports[0];
    EXPECT_EQ(observed(), kIdle);
    ::close(reader);
}

TEST_F(DataLogFaultTest, NameTooLongIsToldWithTheName)
{
    const std::string name = std::string(300, 'x') + ".txt";
    start(m_dir / name);
    EXPECT_EQ(view.errorReports,
              std::vector<std::string>{"Cannot create " + name +
                                       ": file name too long. Check the file's name and folder "
                                       "and press START again."});
    EXPECT_EQ(observed(), kIdle);
}

TEST_F(DataLogFaultTest, TooManyOpenFiles)
{
#ifdef UEGO_SANITIZED
    // UBSan's vptr check opens a pipe to probe memory; with no descriptor left it reports
    // the view as an invalid object. The error text itself is covered by FileErrorMessageTest.
    GTEST_SKIP() << "needs a free descriptor under UndefinedBehaviorSanitizer";
#endif
    // Limit the process to the descriptors it holds: the next open fails with EMFILE.
    rlimit saved{};
    ::getrlimit(RLIMIT_NOFILE, &saved);
    const int lowestFree = ::dup(0);
    ASSERT_GE(lowestFree, 0);
    ::close(lowestFree);
    rlimit limit = saved;
    limit.rlim_cur = static_cast<rlim_t>(lowestFree);
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &limit), 0);

    start(m_dir / "run.txt");
    ::setrlimit(RLIMIT_NOFILE, &saved);

    EXPECT_EQ(view.errorReports,
              std::vector<std::string>{"Cannot create run.txt: too many open files. Check the "
                                       "file's name and folder and press START again."});
    EXPECT_EQ(observed(), kIdle);
    EXPECT_EQ(fileSize(m_dir / "run.txt"), -1);
}

TEST_F(DataLogFaultTest, ReadOnlyFolderDeniesANewFileAndKeepsAnOldOne)
{
    runInPrivateMounts([this] {
        // Root ignores permission bits, so the folder is made read-only by its mount.
        TmpfsMount mount("64k");
        ASSERT_TRUE(mount.ok()) << mount.why();
        writeFile(mount / "old.txt", "keep me\r\n");
        ASSERT_TRUE(mount.remountReadOnly());

        const std::vector<std::string> newReport{
            "Cannot create new.txt: read-only file system. Choose a folder on a writable disk "
            "and press START again."};
        start(mount / "new.txt");
        EXPECT_EQ(view.errorReports, newReport);
        EXPECT_EQ(observed(), kIdle);
        EXPECT_EQ(fileSize(mount / "new.txt"), -1);

        start(mount / "old.txt");
        EXPECT_EQ(view.errorReports,
                  (std::vector<std::string>{newReport[0],
                                            "Cannot create old.txt: read-only file system. Choose "
                                            "a folder on a writable disk and press START again."}));
        EXPECT_EQ(observed(), kIdle);
        EXPECT_EQ(readFile(mount / "old.txt"), "keep me\r\n");
        start(std::nullopt);
        EXPECT_EQ(view.proposedPaths.back(), mount / "old.txt");
    });
}

TEST_F(DataLogFaultTest, FailedCloseEndsTheLogAtOnce)
{
    // /dev/full takes the create and fails every write with ENOSPC. The header and three
    // records stay in the buffer until the close.
    const int descriptors = openDescriptorCount();
    start("/dev/full");
    ASSERT_EQ(observed(), kLogging);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(tick());
    EXPECT_TRUE(view.errorReports.empty());

    stop();
    EXPECT_EQ(view.errorReports,
              std::vector<std::string>{"Logging stopped: the disk is full. full holds no "
                                       "records. Free some space and press START to log again."});
    EXPECT_EQ(view.beeps, 1);
    EXPECT_EQ(observed(), kIdle);
    EXPECT_EQ(openDescriptorCount(), descriptors);

    // Nothing is left to close: the program ending makes no file operation and no report.
    log.closeAtExit();
    stop();
    EXPECT_EQ(view.errorReports.size(), 1u);
}

TEST_F(DataLogFaultTest, FailedCloseAtExitIsReportedAndEndsTheLog)
{
    start("/dev/full");
    tick();

    log.closeAtExit();

    EXPECT_EQ(view.errorReports,
              std::vector<std::string>{"Logging stopped: the disk is full. full holds no "
                                       "records. Free some space and press START to log again."});
    EXPECT_FALSE(log.logging());
}

// Write-outs failing for want of room, on a real full tmpfs and under a real file-size limit.
class FullDiskTest : public testing::TestWithParam<DiskKind>, public LogHarness
{
protected:
    // Runs `body` logging onto a fresh disk of the test's kind; a tmpfs is mounted in a child
    // process of its own.
    void onDisk(const std::function<void()> &body)
    {
        auto run = [&] {
            std::string why;
            m_disk = makeDisk(GetParam(), why);
            ASSERT_TRUE(m_disk) << "no full disk can be made here: " << why;
            m_path = m_disk->folder() + "/log.txt";
            start(m_path);
            ASSERT_EQ(observed(), kLogging);
            body();
            m_disk.reset();
        };
        if (GetParam() == DiskKind::FullTmpfs)
            runInPrivateMounts(run);
        else
            run();
    }

    // Ticks until a tick fails; false if none did within `limit` ticks.
    bool tickToFailure(int limit)
    {
        for (int i = 0; i < limit; ++i)
            if (!tick())
                return true;
        return false;
    }

    // The log is over: one message, the bell, the group idle, and the file the start of what
    // the log was given, cut after a whole record whose time the message names.
    void expectEndedOnAWholeRecord()
    {
        EXPECT_EQ(observed(), kIdle);
        EXPECT_EQ(view.beeps, 1);
        const std::string onDisk = readFile(m_path);
        EXPECT_EQ(onDisk, expected.substr(0, onDisk.size()));
        std::string holds = "log.txt holds no records.";
        if (onDisk.size() > kHeader.size()) {
            ASSERT_EQ(onDisk.substr(onDisk.size() - 2), "\r\n");
            const std::size_t lastLine = onDisk.rfind("\r\n", onDisk.size() - 3) + 2;
            holds = "log.txt holds the records up to " +
                    onDisk.substr(lastLine, onDisk.find(',', lastLine) - lastLine) + ".";
        } else {
            EXPECT_EQ(onDisk, kHeader.substr(0, onDisk.size()));
            EXPECT_TRUE(onDisk.empty() || onDisk == kHeader.substr(0, 21) || onDisk == kHeader);
        }
        const std::string advice = m_disk->message() == "the disk is full"
                                       ? "Free some space and press START to log again."
                                       : "Check the disk and press START to log again.";
        EXPECT_EQ(view.errorReports,
                  std::vector<std::string>{"Logging stopped: " + m_disk->message() + ". " + holds +
                                           " " + advice});
    }

    std::unique_ptr<FillableDisk> m_disk;
    std::string m_path;
};

TEST_P(FullDiskTest, FailedWriteOutEndsTheLogOnAWholeRecord)
{
    onDisk([this] {
        for (int i = 0; i < 20; ++i) // a block or two reaches the disk
            tick();
        m_disk->fill(m_path);
        // A tmpfs lets the file fill the rest of its last page first.
        ASSERT_TRUE(tickToFailure(2000));
        expectEndedOnAWholeRecord();

        // The sample clock goes on; nothing more reaches the file, nothing more is told.
        const std::string onDisk = readFile(m_path);
        for (int i = 0; i < 30; ++i)
            EXPECT_FALSE(writeRecord(log, "14.7"));
        m_disk->free();
        for (int i = 0; i < 30; ++i)
            EXPECT_FALSE(writeRecord(log, "14.7"));
        EXPECT_EQ(readFile(m_path), onDisk);
        EXPECT_EQ(view.errorReports.size(), 1u);
        EXPECT_EQ(view.beeps, 1);

        // START again, on the same path, once there is room.
        start(m_path);
        EXPECT_EQ(observed(), kLogging);
        stop();
        EXPECT_EQ(readFile(m_path), kHeader);
    });
}

TEST_P(FullDiskTest, StopOnAFullDiskEndsTheLogOnAWholeRecord)
{
    if (GetParam() == DiskKind::FullTmpfs)
        GTEST_SKIP() << "a tmpfs gives the file the rest of its page: the STOP would find room";
    onDisk([this] {
        // Right behind a write-out, so that the next records are only buffered.
        for (int i = 0; i < 7; ++i)
            tick();
        ASSERT_EQ(fileSize(m_path), 128);
        m_disk->fill(m_path);
        for (int i = 0; i < 5; ++i)
            ASSERT_TRUE(tick());
        ASSERT_TRUE(view.errorReports.empty());

        stop();
        expectEndedOnAWholeRecord();
    });
}

INSTANTIATE_TEST_SUITE_P(Disks, FullDiskTest,
                         testing::Values(DiskKind::FullTmpfs, DiskKind::FileSizeLimit),
                         [](const testing::TestParamInfo<DiskKind> &tested) {
                             return toString(tested.param);
                         });

} // namespace
} // namespace uego::test
