/*
 * Turns a Windows error code into a kind and a lower-case English cause by searching a fixed table
 * from the top. A code the table lacks still gets an answer: the kind Other, with its number as
 * the text.
 */
#include "platform/FileErrors.h"

#include <windows.h>

namespace uego::platform {

namespace {

// One row of the table. The first row that matches wins, so a second row for the same code would
// never be reached.
struct Known
{
    DWORD error;
    FileErrorKind kind;
    const char *cause;
};

// The causes a log's file meets, in Windows' own words (its system messages in English), so
// that they read the same whatever language Windows speaks.
constexpr Known kKnown[] = {
    {ERROR_DISK_FULL, FileErrorKind::DiskFull, "there is not enough space on the disk"},
    {ERROR_HANDLE_DISK_FULL, FileErrorKind::DiskFull, "the disk is full"},
    {ERROR_WRITE_PROTECT, FileErrorKind::ReadOnly, "the media is write protected"},
    {ERROR_FILE_NOT_FOUND, FileErrorKind::NoSuchPath, "the system cannot find the file specified"},
    {ERROR_PATH_NOT_FOUND, FileErrorKind::NoSuchPath, "the system cannot find the path specified"},
    {ERROR_INVALID_NAME, FileErrorKind::NoSuchPath,
     "the filename, directory name, or volume label syntax is incorrect"},
    {ERROR_ACCESS_DENIED, FileErrorKind::Denied, "access is denied"},
    {ERROR_FILE_EXISTS, FileErrorKind::Exists, "the file exists"},
    {ERROR_ALREADY_EXISTS, FileErrorKind::Exists,
     "cannot create a file when that file already exists"},
    {ERROR_SHARING_VIOLATION, FileErrorKind::Other,
     "the process cannot access the file because it is being used by another process"},
    {ERROR_TOO_MANY_OPEN_FILES, FileErrorKind::Other, "the system cannot open the file"},
    {ERROR_FILENAME_EXCED_RANGE, FileErrorKind::Other, "the filename or extension is too long"},
    {ERROR_WRITE_FAULT, FileErrorKind::Other, "the system cannot write to the specified device"},
    {ERROR_INVALID_HANDLE, FileErrorKind::Other, "the handle is invalid"},
};

} // namespace

FileError describeFileError(int error)
{
    for (const Known &known : kKnown) {
        // DWORD is unsigned and the code arrives as an int: the cast compares both as the same
        // type.
        if (known.error == static_cast<DWORD>(error))
            return {known.kind, known.cause};
    }
    // The number is kept so that the cause can still be looked up: 21, which has no row, gives
    // "system error 21".
    return {FileErrorKind::Other, "system error " + std::to_string(error)};
}

} // namespace uego::platform
