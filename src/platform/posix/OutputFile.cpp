#include "platform/OutputFile.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace uego::platform {

namespace {

int Descriptor(std::intptr_t handle)
{
    return static_cast<int>(handle);
}

} // namespace

OutputFile::~OutputFile()
{
    Release();
}

int OutputFile::NotOpenError()
{
    return EBADF;
}

int OutputFile::Create(const std::string &path)
{
    Release();
    int fd = -1;
    do {
        fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NONBLOCK, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return errno;
    m_handle = fd;
    return 0;
}

int OutputFile::Write(const char *data, std::size_t size, std::size_t &written)
{
    written = 0;
    if (!IsOpen())
        return NotOpenError();
    while (written < size) {
        const ssize_t n = ::write(Descriptor(m_handle), data + written, size - written);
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

int OutputFile::Close()
{
    if (!IsOpen())
        return 0;
    const int result = ::close(Descriptor(m_handle));
    const int error = errno;
    m_handle = kNoHandle;
    // On Linux the descriptor is gone after close() whatever it returns; EINTR loses nothing.
    return result < 0 && error != EINTR ? error : 0;
}

void OutputFile::Release()
{
    if (IsOpen())
        ::close(Descriptor(m_handle));
    m_handle = kNoHandle;
}

} // namespace uego::platform
