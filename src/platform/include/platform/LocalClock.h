#pragma once
// The local time of day from the system clock, fractions of a second dropped.

namespace uego::platform {

struct LocalTime
{
    int hour = 0; // 0..23
    int minute = 0;
    int second = 0;
};

LocalTime localTimeNow();

} // namespace uego::platform
