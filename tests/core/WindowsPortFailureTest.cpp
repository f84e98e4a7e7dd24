// Windows' error codes of a failed COM port open, and the reason the status bar gives for each.
#include "WindowsPortFailure.h"

#include <gtest/gtest.h>

namespace uego {
namespace {

struct ErrorCase
{
    int error;
    PortFailure failure;
    const char *reason;
};

class WindowsPortFailureTest : public testing::TestWithParam<ErrorCase>
{
};

TEST_P(WindowsPortFailureTest, ReasonOfTheCode)
{
    EXPECT_EQ(portFailureOfWindowsError(GetParam().error), GetParam().failure);
    EXPECT_EQ(portFailureReason(portFailureOfWindowsError(GetParam().error)), GetParam().reason);
}

INSTANTIATE_TEST_SUITE_P(
    Codes, WindowsPortFailureTest,
    testing::Values(ErrorCase{2, PortFailure::NoSuchPort, " \xe2\x80\x94 no such port"},
                    ErrorCase{3, PortFailure::NoSuchPort, " \xe2\x80\x94 no such port"},
                    ErrorCase{1167, PortFailure::NoSuchPort, " \xe2\x80\x94 no such port"},
                    ErrorCase{5, PortFailure::InUse, " \xe2\x80\x94 in use by another program"},
                    ErrorCase{32, PortFailure::InUse, " \xe2\x80\x94 in use by another program"},
                    // A device that fails its settings, out of memory, anything else: no
                    // reason beyond the failure itself. Never the Linux permission advice.
                    ErrorCase{31, PortFailure::Unknown, ""},
                    ErrorCase{87, PortFailure::Unknown, ""},
                    ErrorCase{0, PortFailure::Unknown, ""}));

} // namespace
} // namespace uego
