#pragma once
// Shared pieces of the data-log tests: scratch folders, a settable clock, a view whose error
// report can run ticks the way the message box's own event loop does, and real places where
// writing fails (a full tmpfs, a file-size limit, a read-only mount).

#include "DataLog.h"
#include "Fakes.h"
#include "TimeOfDay.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace uego::test {

// A fresh folder under $TMPDIR (or /tmp), removed with everything in it at the end.
class TempDir
{
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir &) = delete;
    TempDir &operator=(const TempDir &) = delete;

    const std::string &Path() const { return m_path; }
    std::string operator/(const std::string &name) const { return m_path + "/" + name; }

private:
    std::string m_path;
};

std::string ReadFile(const std::string &path);
void WriteFile(const std::string &path, const std::string &bytes);
long long FileSize(const std::string &path); // -1 when there is no such file
int OpenDescriptorCount();

class FakeClock : public TimeSource
{
public:
    TimeOfDay Now() const override { return now; }
    TimeOfDay now{14, 5, 8};
};

// The error report as the real one behaves: while it is open, its event loop keeps the sample
// clock running; `whileReportOpen` stands for what happens in that loop.
class ReportingView : public FakeView
{
public:
    void ShowErrorReport(const std::string &message) override
    {
        FakeView::ShowErrorReport(message);
        if (whileReportOpen)
            whileReportOpen();
    }
    std::function<void()> whileReportOpen;
};

// The log's states as the user sees them, plus the flag and the file behind them.
inline const std::string kIdle = "Logging=no file=closed lamp=off START=on STOP=off";
inline const std::string kLogging = "Logging=yes file=open lamp=green START=off STOP=on";
inline const std::string kStopPending = "Logging=no file=open lamp=green START=off STOP=on";

inline const std::string kHeader = "Brolin UEGO datalog\r\nTime,AFR/LAMBDA\r\n";

// A data log over a FakeView and a FakeClock, writing real files. `expected` is every byte
// handed to the log, in order: what the file has to hold once the log is closed.
struct LogHarness
{
    LogHarness();

    // START with the dialog confirming `path` (nothing: the user cancels).
    void Start(const std::optional<std::string> &path);
    void Stop() { log.Stop(); }
    // One sample tick's record; the clock then moves on by a second.
    bool Tick(const std::string &reading = "14.7");
    std::string Observed() const;

    ReportingView view;
    FakeClock clock;
    RegionalSettings regional;
    DataLog log{view, clock, regional};
    std::string expected;
};

// The largest prefix of `expected` that whole 128-byte blocks hold.
std::string WholeBlocksOf(const std::string &expected);

// Puts the calling process into a mount namespace of its own (creating a user namespace
// first when not root), so the mounts made here are seen by no one else and vanish with the
// process. False, with the reason, where the system does not allow it. Only a child process
// made by RunInPrivateMounts calls it: the test process itself never changes namespace.
bool EnterPrivateMounts(std::string &why);

// Runs `body` in a forked child that first enters a private mount namespace; the namespace
// and its mounts end with the child. Failures inside the child fail the calling test; where
// no private namespace can be made the test is skipped. Call it from the test body itself.
void RunInPrivateMounts(const std::function<void()> &body);

// A small tmpfs on a fresh folder, in the private mount namespace.
class TmpfsMount
{
public:
    // Check Ok() after construction; Why() says what failed.
    explicit TmpfsMount(const std::string &size);
    ~TmpfsMount();
    TmpfsMount(const TmpfsMount &) = delete;
    TmpfsMount &operator=(const TmpfsMount &) = delete;

    bool Ok() const { return m_mounted; }
    const std::string &Why() const { return m_why; }
    const std::string &Path() const { return m_path; }
    std::string operator/(const std::string &name) const { return m_path + "/" + name; }
    bool RemountReadOnly();

private:
    std::string m_path;
    std::string m_size;
    std::string m_why;
    bool m_mounted = false;
};

// A place whose files can be made unable to grow and be given room again.
class FillableDisk
{
public:
    virtual ~FillableDisk() = default;
    virtual std::string Folder() const = 0;
    // From now on `file` cannot grow (at once, or once the space it already holds is used).
    virtual void Fill(const std::string &file) = 0;
    virtual void Free() = 0;
    // The error report of a write that failed for want of room.
    virtual std::string Message() const = 0;
};

// A 64 KiB tmpfs that a filler file fills up: ENOSPC, "I/O error 28".
// A file-size limit (RLIMIT_FSIZE, SIGXFSZ ignored) set 50 bytes past the file's end, so the
// next write-out is cut short before it fails: EFBIG, "I/O error 27".
enum class DiskKind
{
    FullTmpfs,
    FileSizeLimit,
};
std::string ToString(DiskKind kind);
// Nothing, with the reason in `why`, where the kind cannot be made here.
std::unique_ptr<FillableDisk> MakeDisk(DiskKind kind, std::string &why);

} // namespace uego::test
