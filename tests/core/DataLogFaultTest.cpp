// The data log under real failures of the Linux file system: what the user is told, the state
// the log is left in, and that every record is either in the file or covered by a report.
#include "LinuxFileFaults.h"
#include "platform/FileErrors.h"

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

struct ErrorCase
{
    int error;
    const char *message;
};

class FileErrorMessageTest : public testing::TestWithParam<ErrorCase>
{
};

TEST_P(FileErrorMessageTest, Message)
{
    EXPECT_EQ(platform::fileErrorMessage(GetParam().error), GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    SystemErrors, FileErrorMessageTest,
    testing::Values(ErrorCase{ENXIO, "File not found"}, ErrorCase{ENODEV, "File not found"},
                    // A create fails with ENOENT only for a missing folder on the path.
                    ErrorCase{ENOENT, "Invalid filename"}, ErrorCase{ENOTDIR, "Invalid filename"},
                    ErrorCase{EMFILE, "Too many open files"},
                    ErrorCase{ENFILE, "Too many open files"},
                    ErrorCase{EACCES, "File access denied"}, ErrorCase{EPERM, "File access denied"},
                    ErrorCase{EROFS, "File access denied"}, ErrorCase{EISDIR, "File access denied"},
                    ErrorCase{ETXTBSY, "File access denied"}, ErrorCase{ENOSPC, "I/O error 28"},
                    ErrorCase{EFBIG, "I/O error 27"}, ErrorCase{EIO, "I/O error 5"},
                    ErrorCase{EDQUOT, "I/O error 122"}, ErrorCase{ENAMETOOLONG, "I/O error 36"}));

// Names on Linux that exist without a file behind them, and a name the file system refuses.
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
                    "File not found"},
        CreateFault{"FifoWithNoReader", // must fail at once, not wait for a reader
                    [](const TempFolder &dir) {
                        const std::string path = dir / "pipe.txt";
                        ::mkfifo(path.c_str(), 0666);
                        return path;
                    },
                    "File not found"},
        CreateFault{"NameTooLong",
                    [](const TempFolder &dir) { return dir / (std::string(300, 'x') + ".txt"); },
                    "I/O error 36"}),
    [](const testing::TestParamInfo<CreateFault> &tested) { return tested.param.name; });

class DataLogFaultTest : public testing::Test, public LogHarness
{
protected:
    TempFolder m_dir;
};

TEST_F(DataLogFaultTest, PipeThatStopsTakingBytesFailsTheWriteOutInsteadOfBlocking)
{
    // A FIFO whose reader never reads: once the pipe is full a blocking write-out would
    // freeze the window for good (and this test with it).
    const std::string fifo = m_dir / "pipe.txt";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0666), 0);
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);

    start(fifo);
    ASSERT_EQ(observed(), kLogging);
    for (int i = 0; i < 6000; ++i) // about 96 KB: more than a pipe holds
        tick();
    EXPECT_EQ(view.errorReports, std::vector<std::string>{"I/O error " + std::to_string(EAGAIN)});
    EXPECT_EQ(observed(), kLogging);

    stop(); // the backlog cannot go out either: Stop pending, then the second STOP releases
    EXPECT_EQ(observed(), kStopPending);
    stop();
    EXPECT_EQ(observed(), kIdle);
    ::close(reader);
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

    EXPECT_EQ(view.errorReports, std::vector<std::string>{"Too many open files"});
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

        start(mount / "new.txt");
        EXPECT_EQ(view.errorReports, std::vector<std::string>{"File access denied"});
        EXPECT_EQ(observed(), kIdle);
        EXPECT_EQ(fileSize(mount / "new.txt"), -1);

        start(mount / "old.txt");
        EXPECT_EQ(view.errorReports,
                  (std::vector<std::string>{"File access denied", "File access denied"}));
        EXPECT_EQ(observed(), kIdle);
        EXPECT_EQ(readFile(mount / "old.txt"), "keep me\r\n");
        start(std::nullopt);
        EXPECT_EQ(view.proposedPaths.back(), mount / "old.txt");
    });
}

TEST_F(DataLogFaultTest, FailedCloseWaitsInStopPendingAndTheSecondStopCompletes)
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
    EXPECT_EQ(view.errorReports, std::vector<std::string>{"I/O error 28"});
    EXPECT_EQ(observed(), kStopPending);

    // The program ending now makes no file operation and no report.
    log.closeAtExit();
    EXPECT_EQ(view.errorReports.size(), 1u);
    EXPECT_EQ(observed(), kStopPending);

    stop();
    EXPECT_EQ(view.errorReports.size(), 1u);
    EXPECT_EQ(observed(), kIdle);
    EXPECT_EQ(openDescriptorCount(), descriptors);
}

TEST_F(DataLogFaultTest, FailedCloseAtExitIsReportedAndLoggingStaysSet)
{
    start("/dev/full");
    tick();

    log.closeAtExit();

    EXPECT_EQ(view.errorReports, std::vector<std::string>{"I/O error 28"});
    EXPECT_TRUE(log.logging());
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

    // One tick; reports whether its record filled a block, that is, made a write-out.
    bool tickFillsBlock(bool &written)
    {
        const std::size_t blocks = expected.size() / 128u;
        written = tick();
        return expected.size() / 128u > blocks;
    }

    // Ticks until one makes a write-out; false if none did within `limit` ticks.
    bool tickToWriteOut(bool &written, int limit = 20)
    {
        for (int i = 0; i < limit; ++i)
            if (tickFillsBlock(written))
                return true;
        return false;
    }

    // Ticks until a tick fails; false if none did within `limit` ticks.
    bool tickToFailure(int limit)
    {
        for (int i = 0; i < limit; ++i)
            if (!tick())
                return true;
        return false;
    }

    // What the file holds is the start of what the log was given.
    void expectFileIsPrefix()
    {
        const std::string onDisk = readFile(m_path);
        EXPECT_EQ(onDisk, expected.substr(0, onDisk.size()));
    }

    std::unique_ptr<FillableDisk> m_disk;
    std::string m_path;
};

TEST_P(FullDiskTest, PersistentFailureIsReportedOnceAndNothingIsLost)
{
    onDisk([this] {
        const std::vector<std::string> once{m_disk->message()};
        m_disk->fill(m_path);

        // Sixty records on a full disk: each tick that fills a block fails, the others only
        // buffer. One report for the lot; the log goes on as it was.
        int failed = 0;
        for (int i = 0; i < 60; ++i) {
            bool written = false;
            const bool fills = tickFillsBlock(written);
            EXPECT_EQ(written, !fills) << "record " << i;
            failed += written ? 0 : 1;
        }
        EXPECT_GE(failed, 6);
        EXPECT_EQ(view.errorReports, once);
        EXPECT_EQ(observed(), kLogging);
        EXPECT_LT(readFile(m_path).size(), 128u);
        expectFileIsPrefix();

        // Room again: the next write-out puts the whole backlog in the file, block-aligned.
        m_disk->free();
        bool written = false;
        ASSERT_TRUE(tickToWriteOut(written));
        EXPECT_TRUE(written);
        EXPECT_EQ(readFile(m_path), wholeBlocksOf(expected));
        EXPECT_EQ(view.errorReports, once);

        // A failure after that success is a new one and is reported again, once.
        m_disk->fill(m_path);
        ASSERT_TRUE(tickToFailure(2000));
        for (int i = 0; i < 30; ++i)
            tick();
        EXPECT_EQ(view.errorReports,
                  (std::vector<std::string>{m_disk->message(), m_disk->message()}));
        EXPECT_EQ(observed(), kLogging);
        expectFileIsPrefix();

        // STOP once there is room: every record, in order.
        m_disk->free();
        stop();
        EXPECT_EQ(observed(), kIdle);
        EXPECT_EQ(readFile(m_path), expected);
        EXPECT_EQ(view.errorReports.size(), 2u);
    });
}

TEST_P(FullDiskTest, StopOnAFullDiskWaitsInStopPending)
{
    onDisk([this] {
        m_disk->fill(m_path);
        for (int i = 0; i < 30; ++i)
            tick();
        ASSERT_EQ(view.errorReports.size(), 1u);
        const std::string onDisk = readFile(m_path);

        stop();
        EXPECT_EQ(view.errorReports,
                  (std::vector<std::string>{m_disk->message(), m_disk->message()}));
        EXPECT_EQ(observed(), kStopPending);
        EXPECT_EQ(readFile(m_path), onDisk);

        // Room comes back, but Stop pending writes nothing more: the second STOP releases the
        // file, dropping only what both reports told of.
        m_disk->free();
        stop();
        EXPECT_EQ(observed(), kIdle);
        EXPECT_EQ(view.errorReports.size(), 2u);
        EXPECT_EQ(readFile(m_path), onDisk);
        expectFileIsPrefix();

        // The log starts afresh on the same path.
        start(m_path);
        EXPECT_EQ(observed(), kLogging);
        stop();
        EXPECT_EQ(readFile(m_path), kHeader);
    });
}

TEST_P(FullDiskTest, FailureAfterARecoveryIsReportedOnceMore)
{
    onDisk([this] {
        // The report does not hold up the sample clock: records go on while the disk is full,
        // room comes back and a write-out succeeds, then the disk fills again.
        m_disk->fill(m_path);
        ASSERT_TRUE(tickToFailure(20));
        EXPECT_EQ(view.errorReports, std::vector<std::string>{m_disk->message()});
        for (int i = 0; i < 20; ++i)
            tick();
        m_disk->free();
        bool written = false;
        ASSERT_TRUE(tickToWriteOut(written));
        EXPECT_TRUE(written);
        m_disk->fill(m_path);
        ASSERT_TRUE(tickToFailure(2000));
        for (int i = 0; i < 20; ++i)
            tick();

        EXPECT_EQ(view.errorReports,
                  (std::vector<std::string>{m_disk->message(), m_disk->message()}));
        EXPECT_EQ(observed(), kLogging);

        m_disk->free();
        stop();
        EXPECT_EQ(observed(), kIdle);
        EXPECT_EQ(readFile(m_path), expected); // every record, in order
        EXPECT_EQ(view.errorReports.size(), 2u);
    });
}

INSTANTIATE_TEST_SUITE_P(Disks, FullDiskTest,
                         testing::Values(DiskKind::FullTmpfs, DiskKind::FileSizeLimit),
                         [](const testing::TestParamInfo<DiskKind> &tested) {
                             return toString(tested.param);
                         });

} // namespace
} // namespace uego::test
