// A write into a pipe whose reader has gone fails with EPIPE instead of ending the program.
#include "platform/ProcessSignals.h"

#include <cerrno>
#include <gtest/gtest.h>
#include <unistd.h>

namespace uego::platform {
namespace {

TEST(ProcessSignalsTest, WriteIntoABrokenPipeFailsAndTheProgramGoesOn)
{
    ignoreBrokenPipe();
    int ends[2] = {-1, -1};
    ASSERT_EQ(::pipe(ends), 0);
    ::close(ends[0]);

    errno = 0;
    EXPECT_EQ(::write(ends[1], "x", 1), -1);
    EXPECT_EQ(errno, EPIPE);
    ::close(ends[1]);
}

} // namespace
} // namespace uego::platform
