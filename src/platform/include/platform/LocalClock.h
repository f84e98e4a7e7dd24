#pragma once
// The local time of day from the system clock, fractions of a second dropped, and the date
// it falls on.

namespace uego::platform {

struct LocalTime
{
    int hour = 0; // 0..23
    int minute = 0;
    int second = 0;
    int year = 0; // the date, for names made of it: 2024, 1..12, 1..31
    int month = 0;
    int day = 0;
};

LocalTime localTimeNow();

} // namespace uego::platform
