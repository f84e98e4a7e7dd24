#pragma once
// The local time of day from the system clock, fractions of a second dropped.

namespace uego::platform {

struct LocalTime
{
    int Hour = 0; // 0..23
    int Minute = 0;
    int Second = 0;
};

LocalTime LocalTimeNow();

} // namespace uego::platform
