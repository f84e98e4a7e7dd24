// On Windows COMn is the port's own name; a handle that is no handle is a line that is gone.
#include "platform/SerialPorts.h"

#include <gtest/gtest.h>
#include <windows.h>

namespace uego::platform {
namespace {

TEST(SerialPortsTest, ComPortsAreTheirOwnNames)
{
    EXPECT_EQ(ownComPortName(1), "COM1");
    EXPECT_EQ(ownComPortName(2), "COM2");
    EXPECT_EQ(ownComPortName(8), "COM8");
    EXPECT_EQ(ownComPortName(0), std::nullopt);
}

TEST(SerialPortsTest, NoHandleIsALineThatIsGone)
{
    EXPECT_TRUE(serialLineGone(reinterpret_cast<std::intptr_t>(INVALID_HANDLE_VALUE)));
    EXPECT_TRUE(serialLineGone(0));
}

} // namespace
} // namespace uego::platform
