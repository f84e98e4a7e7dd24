#include "PortClaim.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sstream>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace uego::sim {

namespace {

using Clock = std::chrono::steady_clock;

// How long a replaced emulator has to stop and let go.
constexpr auto kReplaceWait = std::chrono::seconds(5);
// A holder writes its record just after taking the lock: a reader that finds none yet waits.
constexpr auto kRecordWait = std::chrono::milliseconds(500);
constexpr auto kPoll = std::chrono::milliseconds(20);

PortClaim::Record readRecord(int fd)
{
    std::string text;
    char buffer[512];
    ssize_t n = 0;
    off_t offset = 0;
    while ((n = ::pread(fd, buffer, sizeof buffer, offset)) > 0) {
        text.append(buffer, static_cast<std::size_t>(n));
        offset += n;
    }
    // "PID DEVICE", or "PID" alone before the device is open.
    PortClaim::Record record;
    std::istringstream line(text);
    long pid = 0;
    if (!(line >> pid) || pid <= 0)
        return {};
    record.pid = static_cast<pid_t>(pid);
    line >> record.device;
    return record;
}

} // namespace

PortClaim::~PortClaim()
{
    release();
}

PortClaim::Outcome PortClaim::take(const fs::path &dir, int port, bool replace, std::string &error)
{
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) {
        error = "cannot create the ports folder " + dir.string() + ": " + ec.message();
        return Outcome::Failed;
    }
    m_path = dir / (".com" + std::to_string(port) + ".lock");
    bool stopAsked = false;
    const Clock::time_point start = Clock::now();
    for (;;) {
        const int fd = ::open(m_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
        if (fd < 0) {
            error = "cannot make " + m_path.string() + ": " + std::strerror(errno);
            return Outcome::Failed;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            m_fd = fd;
            // An emulator that let go just now has removed the file it held: lock the one the
            // name stands for.
            if (!lockedFileIsOurs()) {
                ::close(m_fd);
                m_fd = -1;
                continue;
            }
            m_previous = readRecord(m_fd);
            record({});
            return Outcome::Taken;
        }
        const int lockError = errno;
        if (lockError != EWOULDBLOCK && lockError != EINTR) {
            ::close(fd);
            error = "cannot lock " + m_path.string() + ": " + std::strerror(lockError);
            return Outcome::Failed;
        }
        m_holder = readRecord(fd);
        ::close(fd);
        if (m_holder.pid == 0 && Clock::now() - start < kRecordWait) {
            std::this_thread::sleep_for(kPoll); // the holder is writing its record
            continue;
        }
        if (!replace)
            return Outcome::Held;
        if (!stopAsked) {
            stopAsked = true;
            if (m_holder.pid > 0)
                ::kill(m_holder.pid, SIGTERM);
        }
        if (Clock::now() - start > kReplaceWait)
            return Outcome::Refused;
        std::this_thread::sleep_for(kPoll);
    }
}

bool PortClaim::lockedFileIsOurs() const
{
    struct stat locked
    {
    };
    struct stat named
    {
    };
    return m_fd >= 0 && ::fstat(m_fd, &locked) == 0 && ::lstat(m_path.c_str(), &named) == 0 &&
           locked.st_dev == named.st_dev && locked.st_ino == named.st_ino;
}

void PortClaim::record(const std::string &device)
{
    if (m_fd < 0)
        return;
    const std::string text = std::to_string(::getpid()) + " " + device + "\n";
    if (::ftruncate(m_fd, 0) == 0) {
        [[maybe_unused]] const ssize_t written = ::pwrite(m_fd, text.data(), text.size(), 0);
    }
}

void PortClaim::release()
{
    if (m_fd < 0)
        return;
    // Removed while still locked, so that nobody takes the lock of a name that is going.
    if (lockedFileIsOurs())
        ::unlink(m_path.c_str());
    ::close(m_fd);
    m_fd = -1;
}

} // namespace uego::sim
