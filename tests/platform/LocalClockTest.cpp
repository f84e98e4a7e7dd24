// The local time of day agrees with the C library's local time of the same second.
#include "platform/LocalClock.h"

#include <ctime>
#include <gtest/gtest.h>

namespace uego::platform {
namespace {

TEST(LocalClockTest, AgreesWithTheCLibrarysLocalTime)
{
    for (int attempt = 0; attempt < 5; ++attempt) {
        const std::time_t before = std::time(nullptr);
        const LocalTime now = localTimeNow();
        const std::time_t after = std::time(nullptr);
        if (before != after)
            continue; // a second boundary fell in between: try again
        const std::tm local = *std::localtime(&before);
        EXPECT_EQ(now.hour, local.tm_hour);
        EXPECT_EQ(now.minute, local.tm_min);
        EXPECT_EQ(now.second, local.tm_sec);
        return;
    }
    FAIL() << "the clock kept crossing second boundaries";
}

} // namespace
} // namespace uego::platform
