#include "TextLogFile.h"

namespace uego {

TextLogFile::~TextLogFile()
{
    release();
}

int TextLogFile::create(const std::string &path)
{
    release();
    // Nothing stops others from reading the file while it grows. A pipe or device that stops
    // taking bytes fails a write-out instead of freezing the window (see OutputFile).
    return m_file.create(path);
}

int TextLogFile::write(std::string_view bytes)
{
    if (!m_file.isOpen())
        return platform::OutputFile::notOpenError();
    const std::uint64_t blocksBefore = (m_written + m_pending.size()) / kBufferSize;
    m_pending.append(bytes);
    const std::uint64_t blocksAfter = (m_written + m_pending.size()) / kBufferSize;
    if (blocksAfter == blocksBefore)
        return 0; // the buffer has not filled: nothing goes to the file
    return writeOut(false);
}

int TextLogFile::close()
{
    if (!m_file.isOpen())
        return 0;
    if (const int error = writeOut(true))
        return error;
    const int error = m_file.close();
    m_pending.clear();
    m_written = 0;
    return error;
}

void TextLogFile::release()
{
    m_file.release();
    m_pending.clear();
    m_written = 0;
}

std::size_t TextLogFile::backlog() const
{
    const std::uint64_t filled = (m_written + m_pending.size()) / kBufferSize * kBufferSize;
    return filled > m_written ? static_cast<std::size_t>(filled - m_written) : 0;
}

// Writes the filled blocks (all: everything) in one go. The end of a write-out always falls
// on a block boundary of the file, so after a partial write the next write-out first
// completes the broken block and the file keeps growing in whole blocks. What the system
// does not take stays at the front of the buffer.
int TextLogFile::writeOut(bool all)
{
    const std::size_t end = all ? m_pending.size() : backlog();
    std::size_t done = 0;
    const int error = m_file.write(m_pending.data(), end, done);
    m_pending.erase(0, done);
    m_written += done;
    return error;
}

} // namespace uego
