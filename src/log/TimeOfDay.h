#pragma once
// The time text of a log record, from the local clock and the regional time format.

#include "app/RegionalSettings.h"

#include <string>

namespace uego {

struct TimeOfDay
{
    int Hour = 0; // 0..23
    int Minute = 0;
    int Second = 0;
};

class TimeSource
{
public:
    virtual ~TimeSource() = default;
    virtual TimeOfDay Now() const = 0;
};

// The local time of day from the system clock, fractions of a second dropped.
class SystemTimeSource final : public TimeSource
{
public:
    TimeOfDay Now() const override;
};

std::string FormatTimeOfDay(const TimeOfDay &time, const RegionalSettings &regional);

} // namespace uego
