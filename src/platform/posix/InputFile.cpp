/*
 * Reads a file through a POSIX descriptor held in m_handle; the calls that can fail return 0 or
 * the errno of the failure. read and seek need a successful open first and give EBADF without it,
 * while open lets go of a file still held.
 */
#include "platform/InputFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace uego::platform {

InputFile::~InputFile()
{
    close();
}

int InputFile::open(const std::string &path)
{
    close();
    int fd = -1;
    do {
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return errno;
    m_handle = fd;
    return 0;
}

int InputFile::read(char *data, std::size_t size, std::size_t &got)
{
    got = 0;
    if (!isOpen())
        return EBADF;
    for (;;) {
        const ssize_t n = ::read(static_cast<int>(m_handle), data, size);
        if (n >= 0) {
            // Fewer bytes than asked for is a success too, and 0 of them marks the end of the
            // file.
            got = static_cast<std::size_t>(n);
            return 0;
        }
        if (errno != EINTR)
            return errno;
    }
}

int InputFile::seek(std::uint64_t offset)
{
    if (!isOpen())
        return EBADF;
    if (::lseek(static_cast<int>(m_handle), static_cast<off_t>(offset), SEEK_SET) < 0)
        return errno;
    return 0;
}

void InputFile::close()
{
    if (isOpen())
        ::close(static_cast<int>(m_handle));
    m_handle = kNoHandle;
}

} // namespace uego::platform
