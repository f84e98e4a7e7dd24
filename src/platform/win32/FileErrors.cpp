#include "platform/FileErrors.h"

#include <windows.h>

namespace uego::platform {

// Windows tells a missing file (ERROR_FILE_NOT_FOUND) from a missing folder on the path
// (ERROR_PATH_NOT_FOUND). A file that another program holds open without sharing it for
// writing is a sharing violation, which the user sees as denied access.
std::string fileErrorMessage(int error)
{
    switch (static_cast<DWORD>(error)) {
    case ERROR_FILE_NOT_FOUND:
        return "File not found";
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
        return "Invalid filename";
    case ERROR_TOO_MANY_OPEN_FILES:
        return "Too many open files";
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
        return "File access denied";
    default:
        return "I/O error " + std::to_string(error);
    }
}

} // namespace uego::platform
