/*
 * Makes writes fail with real kernel errors instead of simulated ones. A test forks a child
 * through runInPrivateMounts, the child enters its own mount namespace, and a TmpfsMount made
 * there can be filled or turned read-only. Entering happens once per process and its result is
 * kept, so each later TmpfsMount in that child reuses the same namespace. The file-size limit
 * needs no namespace, but it changes the limit and signal handling of the whole process, so it
 * puts both back when destroyed.
 */
#include "LinuxFileFaults.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <sched.h>
#include <stdexcept>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace uego::test {

namespace {

// The text goes out in one write because the kernel takes an id map only as a whole; a short write
// counts as failure.
bool writeProcFile(const char *path, const std::string &text)
{
    const int fd = ::open(path, O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ::close(fd);
    return ok;
}

} // namespace

int openDescriptorCount()
{
    // The iterator's own descriptor on the folder is counted too, the same on each call, so
    // compare two counts rather than reading one as exact.
    int count = 0;
    for ([[maybe_unused]] const auto &entry : std::filesystem::directory_iterator("/proc/self/fd"))
        ++count;
    return count;
}

namespace {

std::string enterPrivateMountsOnce()
{
    if (::geteuid() == 0) {
        if (::unshare(CLONE_NEWNS) != 0)
            return std::string("unshare(CLONE_NEWNS): ") + std::strerror(errno);
    } else {
        // Read before unshare: in the new user namespace the ids are unmapped and would read back
        // as the overflow id.
        const uid_t uid = ::geteuid();
        const gid_t gid = ::getegid();
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
            return std::string("not root, and unshare(CLONE_NEWUSER | CLONE_NEWNS): ") +
                   std::strerror(errno);
        // Without privilege the kernel refuses gid_map until setgroups is denied, so this order
        // matters. For user 1000 the map is "0 1000 1": one id, seen as root inside.
        if (!writeProcFile("/proc/self/setgroups", "deny") ||
            !writeProcFile("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
            !writeProcFile("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1"))
            return "cannot map the user into the new user namespace";
    }
    // A new namespace copies the propagation of its parent's mounts; where / is shared, a mount
    // made here could otherwise spread outside.
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return std::string("making / private: ") + std::strerror(errno);
    return {};
}

} // namespace

bool enterPrivateMounts(std::string &why)
{
    // A static initialiser runs once per process, so a second call reports the first result and
    // does not unshare again.
    static const std::string kFailure = enterPrivateMountsOnce();
    why = kFailure;
    return kFailure.empty();
}

void runInPrivateMounts(const std::function<void()> &body)
{
    constexpr int kSkipped = 77;
    // Flushed before the fork, or text still buffered would be printed by both processes.
    std::fflush(nullptr);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0) << "fork: " << std::strerror(errno);
    if (child == 0) {
        std::string why;
        int status = kSkipped;
        if (enterPrivateMounts(why)) {
            body();
            // Exit status 1 stands for failed expectations, 0 for none and kSkipped for no
            // namespace; the parent tells them apart by these numbers.
            status = testing::Test::HasFailure() ? 1 : 0;
        } else {
            std::fprintf(stderr, "no private mount namespace: %s\n", why.c_str());
        }
        // _exit skips the exit handlers and stdio flushing that belong to the parent's copy, hence
        // the flush by hand.
        std::fflush(nullptr);
        ::_exit(status);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    ASSERT_TRUE(WIFEXITED(status)) << "the child process did not exit";
    if (WEXITSTATUS(status) == kSkipped)
        GTEST_SKIP() << "no private mount namespace can be made here (see above)";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "failures in the child process, reported above";
}

TmpfsMount::TmpfsMount(const std::string &size) : m_size(size)
{
    if (!enterPrivateMounts(m_why))
        return;
    // Made only after the namespace is entered; on a failed mount it is dropped again, leaving
    // ok() false and the reason in m_why.
    m_folder.emplace("uego-log");
    const std::string options = "size=" + m_size + ",mode=0777";
    if (::mount("tmpfs", m_folder->utf8().c_str(), "tmpfs", MS_NOSUID | MS_NODEV,
                options.c_str()) != 0) {
        m_why = std::string("mounting a tmpfs: ") + std::strerror(errno);
        m_folder.reset();
        return;
    }
    m_path = m_folder->utf8();
    m_mounted = true;
}

TmpfsMount::~TmpfsMount()
{
    // Detached first, so that removing the folder afterwards finds it empty.
    if (m_mounted)
        ::umount2(m_path.c_str(), MNT_DETACH);
}

// A remount sets the flags anew, so nosuid and nodev are repeated. It fails while a file on the
// mount is open for writing.
bool TmpfsMount::remountReadOnly()
{
    const std::string options = "size=" + m_size;
    return ::mount("tmpfs", m_path.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV,
                   options.c_str()) == 0;
}

namespace {

class FullTmpfs final : public FillableDisk
{
public:
    FullTmpfs() : m_mount("64k") {}
    bool ok() const { return m_mount.ok(); }
    const std::string &why() const { return m_mount.why(); }

    std::string folder() const override { return m_mount.path(); }
    // The argument is unused, since the filler takes the room of the whole mount: 64 KiB is 16
    // blocks of 4096 bytes, less what other files hold.
    void fill(const std::string &) override
    {
        const int fd = ::open(filler().c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
        if (fd < 0)
            throw std::runtime_error("cannot create the filler file");
        const std::string block(4096, 'x');
        while (::write(fd, block.data(), block.size()) > 0) {
        }
        // Saved before close can overwrite it; an end other than ENOSPC means the disk is not full
        // and throws.
        const int error = errno;
        ::close(fd);
        if (error != ENOSPC)
            throw std::runtime_error("filling the tmpfs: " + std::string(std::strerror(error)));
    }
    void free() override { ::unlink(filler().c_str()); }
    std::string message() const override { return "the disk is full"; }

private:
    std::string filler() const { return m_mount / "filler"; }
    TmpfsMount m_mount;
};

class FileSizeLimit final : public FillableDisk
{
public:
    FileSizeLimit()
    {
        ::getrlimit(RLIMIT_FSIZE, &m_saved);
        // By default SIGXFSZ kills the process; ignored, the write past the limit returns EFBIG
        // instead.
        m_savedHandler = std::signal(SIGXFSZ, SIG_IGN);
    }
    ~FileSizeLimit() override
    {
        // The limit is lifted before the handler returns, so no write can meet the limit with the
        // signal's default action in force.
        free();
        std::signal(SIGXFSZ, m_savedHandler);
    }

    std::string folder() const override { return m_folder.utf8(); }
    void fill(const std::string &file) override
    {
        // Only the soft limit is lowered; the hard one stays, so free() can raise it again without
        // privilege. A file of 1000 bytes gets a limit of 1050: an 80-byte append writes 50, and
        // the next write fails.
        rlimit limit = m_saved;
        limit.rlim_cur = static_cast<rlim_t>(fileSize(file) + 50);
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    void free() override { ::setrlimit(RLIMIT_FSIZE, &m_saved); }
    std::string message() const override { return "file too large"; }

private:
    TempFolder m_folder{"uego-log"};
    rlimit m_saved{};
    void (*m_savedHandler)(int) = SIG_DFL;
};

} // namespace

std::string toString(DiskKind kind)
{
    return kind == DiskKind::FullTmpfs ? "FullTmpfs" : "FileSizeLimit";
}

std::unique_ptr<FillableDisk> makeDisk(DiskKind kind, std::string &why)
{
    if (kind == DiskKind::FileSizeLimit)
        return std::make_unique<FileSizeLimit>();
    // Needs the private namespace, so call it inside runInPrivateMounts; a failed mount hands its
    // reason on through `why`.
    auto disk = std::make_unique<FullTmpfs>();
    if (!disk->ok()) {
        why = disk->why();
        return nullptr;
    }
    return disk;
}

} // namespace uego::test
