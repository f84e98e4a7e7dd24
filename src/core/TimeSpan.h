#pragma once
// The span of time the plot shows, within the whole run: zoomed, panned or chosen.

#include "LogTimeline.h"

namespace uego {

// The time span shown, within the whole run [start, end].
struct TimeSpan
{
    double from = 0.0;
    double to = 0.0;
    bool operator==(const TimeSpan &) const = default;
};

inline constexpr double kShortestSpanSeconds = 1.0;

// The whole run: from the first record to the end of the last record's slot.
TimeSpan wholeRunSpan(const LogTimeline &timeline);

// Zoomed by `factor` (< 1 in, > 1 out) about `anchor`, kept within `whole`.
TimeSpan zoomedSpan(const TimeSpan &span, double anchor, double factor, const TimeSpan &whole);
// Moved by `seconds`, kept within `whole`.
TimeSpan pannedSpan(const TimeSpan &span, double seconds, const TimeSpan &whole);
// [from, to] in either order, at least kShortestSpanSeconds, kept within `whole`.
TimeSpan chosenSpan(double from, double to, const TimeSpan &whole);

} // namespace uego
