#include "platform/FileErrors.h"

#include <cctype>
#include <cerrno>
#include <cstring>

namespace uego::platform {

namespace {

struct Known
{
    int error;
    FileErrorKind kind;
    const char *cause;
};

// The causes a log's file meets, in the C library's own words (strerror in English), so that
// they read the same whatever language the system's messages are in.
constexpr Known kKnown[] = {
    {ENOSPC, FileErrorKind::DiskFull, "no space left on device"},
    {EDQUOT, FileErrorKind::DiskFull, "disk quota exceeded"},
    {EROFS, FileErrorKind::ReadOnly, "read-only file system"},
    {ENOENT, FileErrorKind::NoSuchPath, "no such file or directory"},
    {ENOTDIR, FileErrorKind::NoSuchPath, "not a directory"},
    {ENXIO, FileErrorKind::Other, "no such device or address"},
    {ENODEV, FileErrorKind::Other, "no such device"},
    {EACCES, FileErrorKind::Denied, "permission denied"},
    {EPERM, FileErrorKind::Denied, "operation not permitted"},
    {EEXIST, FileErrorKind::Exists, "file exists"},
    {EISDIR, FileErrorKind::Other, "is a directory"},
    {ETXTBSY, FileErrorKind::Other, "text file busy"},
    {EMFILE, FileErrorKind::Other, "too many open files"},
    {ENFILE, FileErrorKind::Other, "too many open files in system"},
    {EFBIG, FileErrorKind::Other, "file too large"},
    {EIO, FileErrorKind::Other, "input/output error"},
    {ENAMETOOLONG, FileErrorKind::Other, "file name too long"},
    {EAGAIN, FileErrorKind::Other, "resource temporarily unavailable"},
    {EBADF, FileErrorKind::Other, "bad file descriptor"},
};

} // namespace

FileError describeFileError(int error)
{
    for (const Known &known : kKnown) {
        if (known.error == error)
            return {known.kind, known.cause};
    }
    // Any other cause as the system words it, in the sentence's lower case.
    std::string cause = std::strerror(error);
    if (!cause.empty())
        cause[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(cause[0])));
    return {FileErrorKind::Other, cause};
}

} // namespace uego::platform
