#pragma once
// The local time of day, and the clock settings of a regional time format.

#include "RegionalSettings.h"
#include "platform/LocalClock.h"

#include <string>

namespace uego {

// Hour (0..23), minute and second: the platform's local time as it is.
using TimeOfDay = platform::LocalTime;

class TimeSource
{
public:
    virtual ~TimeSource() = default;
    virtual TimeOfDay now() const = 0;
};

// The local time of day from the system clock, fractions of a second dropped.
class SystemTimeSource final : public TimeSource
{
public:
    TimeOfDay now() const override;
};

// The clock settings of a time format string in the notation of QLocale::timeFormat() (h, hh,
// H, HH, mm, ss, a/A/ap/AP, t, text in single quotes): 12-hour clock when a designator field is
// present, the hour's leading zero, the text between the hour and minute fields as the time
// separator, and whether the designator stands before the hour. The other members, and any
// of these that the format does not give, keep the defaults of RegionalSettings.
RegionalSettings parseTimeFormat(const std::string &format);

} // namespace uego
