#pragma once
// A file created (or emptied) for writing, as the operating system hands it out. Results are
// the system's own error codes: errno on POSIX, GetLastError() on Windows; 0 is success.

#include <cstddef>
#include <cstdint>
#include <string>

namespace uego::platform {

// What the data log needs of a file it writes; OutputFile is the system's, and tests put a
// file that fails on purpose in its place.
class WritableFile
{
public:
    virtual ~WritableFile() = default;
    virtual int create(const std::string &path) = 0;
    // As create, but only a file that is not there yet: a name taken already (by a file, a
    // folder or a link, even one leading nowhere) fails, checked and made in one step.
    virtual int createNew(const std::string &path) = 0;
    virtual int write(const char *data, std::size_t size, std::size_t &written) = 0;
    virtual int truncate(std::uint64_t size) = 0;
    virtual int close() = 0;
    virtual void release() = 0;
    virtual bool isOpen() const = 0;
};

class OutputFile final : public WritableFile
{
public:
    OutputFile() = default;
    OutputFile(const OutputFile &) = delete;
    OutputFile &operator=(const OutputFile &) = delete;
    ~OutputFile() override; // releases the file

    // Creates the file at `path` (UTF-8), or empties the one there, and opens it for writing.
    // A file still open here is released first. Others may read the file while it grows.
    //   POSIX: mode 0666 before the umask; other writers are not kept out. Non-blocking, which
    //          a regular file ignores: a FIFO with no reader fails at once, and a pipe or
    //          device that stops taking bytes fails a write instead of blocking.
    //   Windows: no other program may write, delete or rename the file while it is open here.
    int create(const std::string &path) override;
    // The same, for a name not yet taken: POSIX O_EXCL (EEXIST), Windows CREATE_NEW
    // (ERROR_FILE_EXISTS).
    int createNew(const std::string &path) override;
    // Writes `size` bytes from `data`, retrying partial writes; `written` tells how many reached
    // the file, on failure too.
    int write(const char *data, std::size_t size, std::size_t &written) override;
    // Cuts the file back to its first `size` bytes (it must be no longer than the file), and
    // goes on writing at the new end.
    int truncate(std::uint64_t size) override;
    // Closes the file. It is released whatever the result.
    int close() override;
    // Closes the file, ignoring any error.
    void release() override;
    bool isOpen() const override { return m_handle != kNoHandle; }

    // The error of an operation on a file that is not open.
    static int notOpenError();

private:
    int open(const std::string &path, bool replace);

    // A descriptor on POSIX, a HANDLE on Windows; -1 is "none" for both
    // (INVALID_HANDLE_VALUE is the handle -1).
    static constexpr std::intptr_t kNoHandle = -1;
    std::intptr_t m_handle = kNoHandle;
};

// Whether `path` (UTF-8) names a folder that is there (through links).
bool isFolder(const std::string &path);

} // namespace uego::platform
