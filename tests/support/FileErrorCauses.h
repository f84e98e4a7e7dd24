#pragma once
// The system's words for a failed file operation, as the data log's and the picture's
// messages give its cause: a table of error codes, each with its kind and its words, checked
// by FileErrorCauseTest.InTheSystemsWords (FileErrorCauses.cpp). Each platform's tests
// instantiate it with that platform's codes: errno values on POSIX systems, GetLastError()
// codes on Windows.

#include "platform/FileErrors.h"

#include <gtest/gtest.h>

namespace uego::test {

struct FileErrorCase
{
    int error;
    platform::FileErrorKind kind;
    const char *cause;
};

class FileErrorCauseTest : public testing::TestWithParam<FileErrorCase>
{
};

} // namespace uego::test
