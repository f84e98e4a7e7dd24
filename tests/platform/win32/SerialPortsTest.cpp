// On Windows COMn is the port's own name; a handle that is no handle is a line that is gone.
#include "platform/SerialPorts.h"

#include <gtest/gtest.h>
#include <windows.h>

namespace uego::platform {
namespace {

TEST(SerialPortsTest, ComPortsAreTheirOwnNames)
{
    EXPECT_EQ(OwnComPortName(1), "COM1");
    EXPECT_EQ(OwnComPortName(2), "COM2");
    EXPECT_EQ(OwnComPortName(8), "COM8");
    EXPECT_EQ(OwnComPortName(0), std::nullopt);
}

TEST(SerialPortsTest, NoHandleIsALineThatIsGone)
{
    EXPECT_TRUE(SerialLineGone(reinterpret_cast<std::intptr_t>(INVALID_HANDLE_VALUE)));
    EXPECT_TRUE(SerialLineGone(0));
}

} // namespace
} // namespace uego::platform
