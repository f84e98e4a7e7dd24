// Windows raises no signal for a write into a pipe whose reader has gone: the write fails.
#include "platform/ProcessSignals.h"

#include <gtest/gtest.h>
#include <windows.h>

namespace uego::platform {
namespace {

TEST(ProcessSignalsTest, WriteIntoABrokenPipeFailsAndTheProgramGoesOn)
{
    IgnoreBrokenPipe();
    HANDLE readEnd = nullptr;
    HANDLE writeEnd = nullptr;
    ASSERT_TRUE(::CreatePipe(&readEnd, &writeEnd, nullptr, 0));
    ::CloseHandle(readEnd);

    DWORD written = 0;
    EXPECT_FALSE(::WriteFile(writeEnd, "x", 1, &written, nullptr));
    EXPECT_EQ(::GetLastError(), 109u); // broken pipe
    ::CloseHandle(writeEnd);
}

} // namespace
} // namespace uego::platform
