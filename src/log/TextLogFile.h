#pragma once
// The data log's file: created (or emptied) for writing, filled through a 128-byte output
// buffer that is written out only when full and at the close, so the file grows in
// 128-byte blocks. Failures carry the system's error number.

#include <cstddef>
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

    // Each returns 0 on success, otherwise the errno of the failed operation.
    int Create(const std::string &path);
    int Write(std::string_view bytes);
    // Writes out what the buffer holds, then releases the file. If writing out fails the
    // file stays open (see Release).
    int Close();
    // Releases the file without writing anything more.
    void Release();

    bool IsOpen() const { return m_fd >= 0; }
    // Bytes accepted by Write but not yet in the file.
    std::size_t Pending() const { return m_pending.size(); }

private:
    int WriteOut(bool all);

    int m_fd = -1;
    std::string m_pending;
};

} // namespace uego
