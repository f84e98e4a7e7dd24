#include "TextLogFile.h"

namespace uego {

TextLogFile::TextLogFile(platform::WritableFile *file) : m_file(file ? *file : m_ownFile) {}

TextLogFile::~TextLogFile()
{
    release();
}

int TextLogFile::create(const std::string &path)
{
    release();
    m_lastWholeLabel.clear();
    // Nothing stops others from reading the file while it grows. A pipe or device that stops
    // taking bytes fails a write-out instead of freezing the window (see OutputFile).
    return m_file.create(path);
}

int TextLogFile::createNew(const std::string &path)
{
    release();
    m_lastWholeLabel.clear();
    return m_file.createNew(path);
}

int TextLogFile::write(std::string_view record, std::string_view label)
{
    if (!m_file.isOpen())
        return platform::OutputFile::notOpenError();
    const std::uint64_t blocksBefore = (m_written + m_pending.size()) / kBufferSize;
    m_pending.append(record);
    const std::uint64_t end = m_written + m_pending.size();
    m_unfinished.push_back({end, std::string(label)});
    if (end / kBufferSize == blocksBefore)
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
    reset();
    return error;
}

int TextLogFile::abandon()
{
    int error = 0;
    if (m_file.isOpen() && m_written > m_wholeEnd)
        error = m_file.truncate(m_wholeEnd);
    release();
    return error;
}

void TextLogFile::release()
{
    m_file.release();
    reset();
}

void TextLogFile::reset()
{
    m_pending.clear();
    m_written = 0;
    m_unfinished.clear();
    m_wholeEnd = 0;
    // The last label stays: it tells what the file held when it was let go.
}

// Writes the filled blocks (all: everything) in one go, so the end of a write-out falls on a
// block boundary of the file. What the system does not take stays at the front of the buffer.
int TextLogFile::writeOut(bool all)
{
    const std::uint64_t filled = (m_written + m_pending.size()) / kBufferSize * kBufferSize;
    const std::size_t end = all ? m_pending.size() : static_cast<std::size_t>(filled - m_written);
    std::size_t done = 0;
    const int error = m_file.write(m_pending.data(), end, done);
    m_pending.erase(0, done);
    m_written += done;
    while (!m_unfinished.empty() && m_unfinished.front().end <= m_written) {
        m_wholeEnd = m_unfinished.front().end;
        m_lastWholeLabel = std::move(m_unfinished.front().label);
        m_unfinished.pop_front();
    }
    return error;
}

} // namespace uego
