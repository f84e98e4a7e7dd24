/*
 * Computes the stretch of a run to show from its arguments alone: zooming hands its new ends to
 * chosenSpan, which applies the shortest length and the run's limits, while panning clamps by
 * itself and keeps the length.
 */
#include "TimeSpan.h"

#include <algorithm>
#include <utility>

namespace uego {

TimeSpan wholeRunSpan(const LogTimeline &timeline)
{
    if (timeline.times.empty())
        return {};
    return {timeline.times.front(), timeline.times.back() + timeline.weights.back()};
}

TimeSpan zoomedSpan(const TimeSpan &span, double anchor, double factor, const TimeSpan &whole)
{
    const double length = std::max(kShortestSpanSeconds, (span.to - span.from) * factor);
    // Keeps the anchor at its relative place: 0 to 10 zoomed by 0.5 about 2 gives 1 to 6.
    const double share = span.to > span.from ? (anchor - span.from) / (span.to - span.from) : 0.5;
    const double from = anchor - length * share;
    return chosenSpan(from, from + length, whole);
}

TimeSpan pannedSpan(const TimeSpan &span, double seconds, const TimeSpan &whole)
{
    const double length = span.to - span.from;
    double from = span.from + seconds;
    // The inner max keeps clamp's bounds in order when the span is longer than the run.
    from = std::clamp(from, whole.from, std::max(whole.from, whole.to - length));
    return {from, from + length};
}

TimeSpan chosenSpan(double from, double to, const TimeSpan &whole)
{
    if (to < from)
        std::swap(from, to);
    const double wholeLength = whole.to - whole.from;
    // A run shorter than the minimum is shown whole.
    double length = std::max(to - from, std::min(kShortestSpanSeconds, wholeLength));
    length = std::min(length, wholeLength);
    const double centre = (from + to) / 2;
    double start = centre - length / 2;
    start = std::clamp(start, whole.from, whole.to - length);
    return {start, start + length};
}

} // namespace uego
