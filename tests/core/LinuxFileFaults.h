#pragma once
// Real places on Linux where writing fails: a full tmpfs and a read-only mount in a private
// mount namespace, and a file-size limit.

#include "LogTestSupport.h"
#include "TempFolder.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace uego::test {

// Puts the calling process into a mount namespace of its own (creating a user namespace
// first when not root), so the mounts made here are seen by no one else and vanish with the
// process. False, with the reason, where the system does not allow it. Only a child process
// made by RunInPrivateMounts calls it: the test process itself never changes namespace.
bool enterPrivateMounts(std::string &why);

// Runs `body` in a forked child that first enters a private mount namespace; the namespace
// and its mounts end with the child. Failures inside the child fail the calling test; where
// no private namespace can be made the test is skipped. Call it from the test body itself.
void runInPrivateMounts(const std::function<void()> &body);

// A small tmpfs on a fresh folder, in the private mount namespace.
class TmpfsMount
{
public:
    // Check ok() after construction; why() says what failed.
    explicit TmpfsMount(const std::string &size);
    ~TmpfsMount();
    TmpfsMount(const TmpfsMount &) = delete;
    TmpfsMount &operator=(const TmpfsMount &) = delete;

    bool ok() const { return m_mounted; }
    const std::string &why() const { return m_why; }
    const std::string &path() const { return m_path; }
    std::string operator/(const std::string &name) const { return m_path + "/" + name; }
    bool remountReadOnly();

private:
    std::optional<TempFolder> m_folder; // the mount point, made once mounts are private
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
    virtual std::string folder() const = 0;
    // From now on `file` cannot grow (at once, or once the space it already holds is used).
    virtual void fill(const std::string &file) = 0;
    virtual void free() = 0;
    // What the message of a write that failed for want of room says happened.
    virtual std::string message() const = 0;
};

// A 64 KiB tmpfs that a filler file fills up: ENOSPC, "the disk is full".
// A file-size limit (RLIMIT_FSIZE, SIGXFSZ ignored) set 50 bytes past the file's end, so the
// next write-out is cut short before it fails: EFBIG, "file too large".
enum class DiskKind
{
    FullTmpfs,
    FileSizeLimit,
};
std::string toString(DiskKind kind);
// Nothing, with the reason in `why`, where the kind cannot be made here.
std::unique_ptr<FillableDisk> makeDisk(DiskKind kind, std::string &why);

} // namespace uego::test
