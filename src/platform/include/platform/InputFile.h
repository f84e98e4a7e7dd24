#pragma once
// A file opened for reading, as the operating system hands it out, so that a failure is told
// in the system's own words (FileErrors.h) like every other. Results are the system's own
// error codes: errno on POSIX, GetLastError() on Windows; 0 is success.

#include <cstddef>
#include <cstdint>
#include <string>

namespace uego::platform {

class InputFile
{
public:
    InputFile() = default;
    InputFile(const InputFile &) = delete;
    InputFile &operator=(const InputFile &) = delete;
    ~InputFile(); // releases the file

    // Opens the file at `path` (UTF-8) for reading. A file that another program is writing (the
    // monitor's own log among them) may be read while it grows.
    int open(const std::string &path);
    // Reads up to `size` bytes into `data`; `got` tells how many, 0 at the end of the file.
    int read(char *data, std::size_t size, std::size_t &got);
    // The next read starts `offset` bytes from the file's start.
    int seek(std::uint64_t offset);
    void close();
    bool isOpen() const { return m_handle != kNoHandle; }

private:
    // A descriptor on POSIX, a HANDLE on Windows; -1 is "none" for both.
    static constexpr std::intptr_t kNoHandle = -1;
    std::intptr_t m_handle = kNoHandle;
};

// The whole file at `path` read into `contents`, when it holds no more than `limit` bytes;
// otherwise `tooLarge` is set and nothing is read.
int readWholeFile(const std::string &path, std::uint64_t limit, std::string &contents,
                  bool &tooLarge);

} // namespace uego::platform
