// A line is gone once its far end hangs up.
#include "platform/SerialPorts.h"

#include <gtest/gtest.h>
#include <unistd.h>

namespace uego::platform {
namespace {

TEST(SerialPortsTest, LineIsGoneOnceTheFarEndHangsUp)
{
    int ends[2] = {-1, -1};
    ASSERT_EQ(::pipe(ends), 0);
    EXPECT_FALSE(serialLineGone(ends[0]));
    ASSERT_EQ(::write(ends[1], "x", 1), 1);
    EXPECT_FALSE(serialLineGone(ends[0])); // bytes waiting
    ::close(ends[1]);
    EXPECT_TRUE(serialLineGone(ends[0]));
    ::close(ends[0]);
    EXPECT_TRUE(serialLineGone(-1));
}

} // namespace
} // namespace uego::platform
