#include "TextLogFile.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace uego {

TextLogFile::~TextLogFile()
{
    Release();
}

int TextLogFile::Create(const std::string &path)
{
    Release();
    int fd = -1;
    do {
        // 0666 before the umask; nothing stops others from reading the file while it grows.
        // Non-blocking, which a regular file ignores: a FIFO with no reader fails at once
        // (ENXIO), and a pipe or device that stops taking bytes fails a write-out (EAGAIN)
        // instead of freezing the window.
        fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NONBLOCK, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return errno;
    m_fd = fd;
    return 0;
}

int TextLogFile::Write(std::string_view bytes)
{
    if (m_fd < 0)
        return EBADF;
    const std::uint64_t blocksBefore = (m_written + m_pending.size()) / kBufferSize;
    m_pending.append(bytes);
    const std::uint64_t blocksAfter = (m_written + m_pending.size()) / kBufferSize;
    if (blocksAfter == blocksBefore)
        return 0; // the buffer has not filled: nothing goes to the file
    return WriteOut(false);
}

int TextLogFile::Close()
{
    if (m_fd < 0)
        return 0;
    if (const int error = WriteOut(true))
        return error;
    const int result = ::close(m_fd);
    const int error = errno;
    m_fd = -1;
    m_pending.clear();
    m_written = 0;
    // On Linux the descriptor is gone after close() whatever it returns; EINTR loses nothing.
    return result < 0 && error != EINTR ? error : 0;
}

void TextLogFile::Release()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    m_pending.clear();
    m_written = 0;
}

std::size_t TextLogFile::Backlog() const
{
    const std::uint64_t filled = (m_written + m_pending.size()) / kBufferSize * kBufferSize;
    return filled > m_written ? static_cast<std::size_t>(filled - m_written) : 0;
}

// Writes the filled blocks (all: everything) in one go. The end of a write-out always falls
// on a block boundary of the file, so after a partial write the next write-out first
// completes the broken block and the file keeps growing in whole blocks. What the system
// does not take stays at the front of the buffer.
int TextLogFile::WriteOut(bool all)
{
    const std::size_t end = all ? m_pending.size() : Backlog();
    std::size_t done = 0;
    int error = 0;
    while (done < end) {
        const ssize_t n = ::write(m_fd, m_pending.data() + done, end - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            error = errno;
            break;
        }
        if (n == 0) { // no progress and no error: report it rather than spin
            error = EIO;
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    m_pending.erase(0, done);
    m_written += done;
    return error;
}

} // namespace uego
