#include "platform/OutputFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace uego::platform {

namespace {

int descriptor(std::intptr_t handle)
{
    return static_cast<int>(handle);
}

} // namespace

OutputFile::~OutputFile()
{
    release();
}

int OutputFile::notOpenError()
{
    return EBADF;
}

int OutputFile::create(const std::string &path)
{
    return open(path, true);
}

int OutputFile::createNew(const std::string &path)
{
    return open(path, false);
}

int OutputFile::open(const std::string &path, bool replace)
{
    release();
    // O_EXCL: the name must not exist, not even as a link, which is then not followed.
    const int disposition = replace ? O_TRUNC : O_EXCL;
    int fd = -1;
    do {
        fd = ::open(path.c_str(), O_WRONLY | O_CREAT | disposition | O_CLOEXEC | O_NONBLOCK, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return errno;
    m_handle = fd;
    return 0;
}

int OutputFile::write(const char *data, std::size_t size, std::size_t &written)
{
    written = 0;
    if (!isOpen())
        return notOpenError();
    while (written < size) {
        const ssize_t n = ::write(descriptor(m_handle), data + written, size - written);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (n == 0) // no progress and no error: report it rather than spin
            return EIO;
        written += static_cast<std::size_t>(n);
    }
    return 0;
}

int OutputFile::truncate(std::uint64_t size)
{
    if (!isOpen())
        return notOpenError();
    const auto length = static_cast<off_t>(size);
    int result = -1;
    do {
        result = ::ftruncate(descriptor(m_handle), length);
    } while (result < 0 && errno == EINTR);
    if (result < 0)
        return errno;
    // The descriptor is not opened for appending: its offset has to follow the new end.
    if (::lseek(descriptor(m_handle), length, SEEK_SET) < 0)
        return errno;
    return 0;
}

int OutputFile::close()
{
    if (!isOpen())
        return 0;
    const int result = ::close(descriptor(m_handle));
    const int error = errno;
    m_handle = kNoHandle;
    // On Linux the descriptor is gone after close() whatever it returns; EINTR loses nothing.
    return result < 0 && error != EINTR ? error : 0;
}

void OutputFile::release()
{
    if (isOpen())
        ::close(descriptor(m_handle));
    m_handle = kNoHandle;
}

bool isFolder(const std::string &path)
{
    struct stat status
    {
    };
    return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

} // namespace uego::platform
