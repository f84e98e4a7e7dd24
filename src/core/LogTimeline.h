#pragma once
// Where each record of a log lies on the review's time axis, and the gaps between them.

#include "LogReader.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace uego {

inline constexpr int kSecondsPerDay = 24 * 3600;

// Records share whole-second times (10 or 20 a second); on the axis each second's records are
// spread evenly across it. The first and last second of a stretch, cut short by the start, a
// gap or the end, are spread at the log's usual rate: the first ends with its second, the last
// begins with its own. A time that goes back by more than half a day has passed midnight and
// goes on to the right; a smaller step back (a clock set back) goes on from the second after.
struct LogGap
{
    std::size_t before = 0;   // index of the first record after the gap
    std::int64_t seconds = 0; // whole seconds without a record
};

struct LogTimeline
{
    std::vector<double> times;    // per record: seconds from the midnight before the first record
    std::vector<double> weights;  // per record: the seconds of the run it stands for
    std::vector<LogGap> gaps;     // at least one whole second without a record
    int usualRate = 1;            // records a second (the median of the whole seconds)
    std::int64_t firstSecond = 0; // whole seconds of the first and last record on the axis
    std::int64_t lastSecond = 0;
};

LogTimeline placeOnTimeline(const std::vector<LogRecord> &records);

} // namespace uego
