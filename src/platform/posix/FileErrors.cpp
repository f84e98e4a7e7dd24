#include "platform/FileErrors.h"

#include <cerrno>

namespace uego::platform {

// POSIX names a missing file and a missing folder alike (ENOENT). The log only ever creates
// its file, and a create fails with ENOENT only when a folder on the path is missing (or the
// path is empty or leads through a dangling link into one): that is the path-not-found
// case, "Invalid filename", as is ENOTDIR (a file where a folder should be). The
// file-not-found case is a name that exists without a file behind it: a device node whose
// device is absent or a socket (ENXIO, ENODEV).
std::string fileErrorMessage(int error)
{
    switch (error) {
    case ENXIO:
    case ENODEV:
        return "File not found";
    case ENOENT:
    case ENOTDIR:
        return "Invalid filename";
    case EMFILE:
    case ENFILE:
        return "Too many open files";
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY:
        return "File access denied";
    default:
        return "I/O error " + std::to_string(error);
    }
}

} // namespace uego::platform
