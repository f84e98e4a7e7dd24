/*
 * Gives 0:00:00 as the time and an empty text for any time.
 */
#include "log/TimeOfDay.h"

namespace uego {
TimeOfDay SystemTimeSource::Now() const { return {}; }
std::string FormatTimeOfDay(const TimeOfDay &, const RegionalSettings &) { return {}; }
} // namespace uego
