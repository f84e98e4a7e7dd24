// Windows raises no signal for a write into a pipe whose reader has gone: the write fails.
#include "platform/ProcessSignals.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <windows.h>

namespace uego::platform {
namespace {

TEST(ProcessSignalsTest, WriteIntoABrokenPipeFailsAndTheProgramGoesOn)
{
    ignoreBrokenPipe();
    HANDLE readEnd = nullptr;
    HANDLE writeEnd = nullptr;
    ASSERT_TRUE(::CreatePipe(&readEnd, &writeEnd, nullptr, 0));
    ::CloseHandle(readEnd);

    DWORD written = 0;
    EXPECT_FALSE(::WriteFile(writeEnd, "x", 1, &written, nullptr));
    // The pipe is being closed (232), or broken (109): Wine and Windows differ.
    EXPECT_THAT(::GetLastError(), testing::AnyOf(232u, 109u));
    ::CloseHandle(writeEnd);
}

} // namespace
} // namespace uego::platform
