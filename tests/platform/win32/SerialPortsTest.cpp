// A handle that is no handle is a line that is gone.
#include "platform/SerialPorts.h"

#include <gtest/gtest.h>
#include <windows.h>

namespace uego::platform {
namespace {

TEST(SerialPortsTest, NoHandleIsALineThatIsGone)
{
    EXPECT_TRUE(serialLineGone(reinterpret_cast<std::intptr_t>(INVALID_HANDLE_VALUE)));
    EXPECT_TRUE(serialLineGone(0));
}

} // namespace
} // namespace uego::platform
