#include "SimLine.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <poll.h>
#include <system_error>
#include <termios.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace uego::sim {

SimLine::~SimLine()
{
    close();
}

void SimLine::close()
{
    if (m_master >= 0)
        ::close(m_master);
    m_master = -1;
    m_listened = false;
    m_checkedAt = -1.0;
}

bool SimLine::openOtherThan(const std::string &other, std::string &error)
{
    if (!open(error))
        return false;
    if (m_devicePath != other)
        return true;
    // Keep this one open while taking the next, so the next gets another number.
    SimLine held;
    std::swap(held.m_master, m_master);
    m_devicePath.clear();
    return open(error);
}

bool SimLine::open(std::string &error)
{
    m_master = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    const char *name = nullptr;
    if (m_master < 0 || ::grantpt(m_master) != 0 || ::unlockpt(m_master) != 0 ||
        (name = ::ptsname(m_master)) == nullptr) {
        error = std::string("cannot open a pseudo-terminal: ") + std::strerror(errno);
        return false;
    }
    m_devicePath = name;

    // Raw at 9600 baud on both sides. Opening and closing the slave once also marks the line
    // as not listened to until the monitor opens it, so nothing piles up before then.
    termios tio{};
    if (::tcgetattr(m_master, &tio) == 0) {
        ::cfmakeraw(&tio);
        ::tcsetattr(m_master, TCSANOW, &tio);
    }
    const int slave = ::open(name, O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (slave < 0) {
        error = "cannot open " + m_devicePath + ": " + std::strerror(errno);
        return false;
    }
    if (::tcgetattr(slave, &tio) == 0) {
        ::cfmakeraw(&tio);
        ::cfsetispeed(&tio, B9600);
        ::cfsetospeed(&tio, B9600);
        tio.c_cflag |= CLOCAL | CREAD;
        ::tcsetattr(slave, TCSANOW, &tio);
    }
    ::close(slave);
    return true;
}

// Whether the slave side is open, looked at every 50 ms at most: a look is a system call,
// and a frame or two more or less at an open or close makes no difference.
bool SimLine::listened()
{
    timespec ts{};
    ::clock_gettime(CLOCK_MONOTONIC, &ts);
    const double now = static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
    if (m_checkedAt >= 0 && now - m_checkedAt < 0.05)
        return m_listened;
    m_checkedAt = now;

    pollfd pfd{m_master, POLLIN | POLLOUT, 0};
    m_listened = ::poll(&pfd, 1, 0) >= 0 && (pfd.revents & POLLHUP) == 0; // HUP: no slave open
    if (m_listened && (pfd.revents & POLLIN)) {
        // The controller reads nothing: drop what the other end sends.
        std::uint8_t sink[256];
        while (::read(m_master, sink, sizeof sink) > 0) {
        }
    }
    return m_listened;
}

void SimLine::send(const std::uint8_t *data, std::size_t size)
{
    if (m_master < 0 || size == 0 || !listened())
        return;
    while (size > 0) {
        const ssize_t n = ::write(m_master, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return; // full (EAGAIN) or gone: the bytes are lost
        data += n;
        size -= static_cast<std::size_t>(n);
    }
}

PortLink::~PortLink()
{
    remove();
}

bool PortLink::create(const fs::path &dir, int port, const std::string &device, std::string &error,
                      fs::path &replaced)
{
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) {
        error = "cannot create the ports folder " + dir.string() + ": " + ec.message();
        return false;
    }
    const fs::path link = dir / ("com" + std::to_string(port));
    const fs::file_status status = fs::symlink_status(link, ec);
    if (fs::exists(status)) {
        if (!fs::is_symlink(status)) {
            error = link.string() + " exists and is not a link; not replacing it";
            return false;
        }
        replaced = fs::read_symlink(link, ec);
    }
    // Made under a temporary name and renamed over, so the monitor never finds it half made.
    const fs::path temporary =
        dir / (".com" + std::to_string(port) + "." + std::to_string(::getpid()));
    fs::remove(temporary, ec);
    fs::create_symlink(device, temporary, ec);
    if (!ec)
        fs::rename(temporary, link, ec);
    if (ec) {
        fs::remove(temporary);
        error = "cannot link " + link.string() + " to " + device + ": " + ec.message();
        return false;
    }
    m_link = link;
    m_device = device;
    return true;
}

void PortLink::remove()
{
    if (m_link.empty())
        return;
    std::error_code ec;
    // Another emulator may have taken the name over since: leave its link alone.
    if (fs::read_symlink(m_link, ec) == fs::path(m_device) && !ec)
        fs::remove(m_link, ec);
    m_link.clear();
}

} // namespace uego::sim
