#pragma once
// The data log's file: created (or emptied) for writing, filled through a 128-byte output
// buffer that is written out only when full and at the close, so the file grows in
// 128-byte blocks. Failures carry the system's error code (errno; GetLastError() on Windows).
//
// Bytes that a failed write-out could not put in the file stay in memory, in order, ahead of
// whatever is written later: the next write-out (the next time a block fills) or the close
// tries them again. Nothing accepted by Write is dropped except by Release.

#include "platform/OutputFile.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace uego {

class TextLogFile
{
public:
    static constexpr std::size_t kBufferSize = 128;

    TextLogFile() = default;
    TextLogFile(const TextLogFile &) = delete;
    TextLogFile &operator=(const TextLogFile &) = delete;
    ~TextLogFile();

    // Each returns 0 on success, otherwise the system's error code of the failed operation.
    // Create releases a file still open here first (without writing it out).
    int create(const std::string &path);
    // Takes the bytes into the buffer; writes out the filled blocks when a block fills.
    int write(std::string_view bytes);
    // Writes out what the buffer holds, then releases the file. If writing out fails the
    // file stays open (see Release). An error of the close itself is returned with the file
    // released.
    int close();
    // Releases the file without writing anything more; what was not written out is lost.
    void release();

    bool isOpen() const { return m_file.isOpen(); }
    // Bytes of filled blocks that a failed write-out left out of the file (0 while every
    // write-out has succeeded).
    std::size_t backlog() const;

private:
    int writeOut(bool all);

    platform::OutputFile m_file;
    std::string m_pending;       // accepted and not yet in the file, oldest first
    std::uint64_t m_written = 0; // bytes in the file
};

} // namespace uego
