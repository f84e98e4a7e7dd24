#pragma once
// What a system error of a file operation means to the user: its cause in the system's own
// words ("no space left on device", "read-only file system", "permission denied"; Windows' on
// Windows), and the kind of fault, by which the log chooses what to tell the user to do.
// The error codes are errno on POSIX, GetLastError() on Windows.

#include <string>

namespace uego::platform {

enum class FileErrorKind
{
    DiskFull,   // no room left on the disk (or in the user's quota)
    ReadOnly,   // the disk or its file system takes no writes
    NoSuchPath, // a folder on the path is missing, or a name with nothing behind it
    Denied,     // the user may not write there
    Exists,     // a file that may not be replaced is there already
    Other,
};

struct FileError
{
    FileErrorKind kind = FileErrorKind::Other;
    std::string cause; // lower case, no full stop
};

FileError describeFileError(int error);

} // namespace uego::platform
