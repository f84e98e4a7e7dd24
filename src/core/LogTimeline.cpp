#include "LogTimeline.h"

#include <algorithm>

namespace uego {

namespace {

constexpr int kHalfDay = kSecondsPerDay / 2;

struct SecondGroup
{
    std::size_t first = 0;
    std::size_t size = 0;
    std::int64_t second = 0; // on the axis
};

// An extended log's records carry the milliseconds since its first record, by the sample
// clock: a finer axis than the whole seconds. The first record is placed so that the first
// record of the next second begins it, as the whole seconds would have it; every other by its
// elapsed time from there. A log whose elapsed times are missing or go back keeps the whole
// seconds' placing.
void placeByElapsedTime(const std::vector<LogRecord> &records,
                        const std::vector<SecondGroup> &groups, LogTimeline &timeline)
{
    std::int32_t previous = 0;
    for (const LogRecord &record : records) {
        if (record.elapsedMs < previous)
            return;
        previous = record.elapsedMs;
    }
    const std::int32_t first = records.front().elapsedMs;
    double offset = 0.0;
    if (groups.size() > 1 && groups[1].second == groups[0].second + 1) {
        const double intoRun = (records[groups[1].first].elapsedMs - first) / 1000.0;
        offset = std::clamp(1.0 - intoRun, 0.0, 0.999);
    }
    const double start = static_cast<double>(groups.front().second) + offset;
    for (std::size_t i = 0; i < records.size(); ++i)
        timeline.times[i] = start + (records[i].elapsedMs - first) / 1000.0;
}
} // namespace

LogTimeline placeOnTimeline(const std::vector<LogRecord> &records)
{
    LogTimeline timeline;
    if (records.empty())
        return timeline;

    // Whole seconds on the axis, and the runs of records that share one.
    std::vector<SecondGroup> groups;
    int previous = records.front().secondOfDay;
    std::int64_t onAxis = previous;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const int second = records[i].secondOfDay;
        int step = second - previous;
        if (step < -kHalfDay)
            step += kSecondsPerDay; // past midnight
        else if (step < 0)
            step = 1; // the clock was set back
        onAxis += step;
        previous = second;
        if (groups.empty() || groups.back().second != onAxis)
            groups.push_back({i, 0, onAxis});
        ++groups.back().size;
    }

    // The usual rate: the median of the whole seconds, those with a neighbour on each side.
    std::vector<std::size_t> whole;
    for (std::size_t g = 1; g + 1 < groups.size(); ++g) {
        if (groups[g - 1].second + 1 == groups[g].second &&
            groups[g].second + 1 == groups[g + 1].second)
            whole.push_back(groups[g].size);
    }
    std::size_t rate = 0;
    if (!whole.empty()) {
        std::nth_element(whole.begin(),
                         whole.begin() + static_cast<std::ptrdiff_t>(whole.size() / 2),
                         whole.end());
        rate = whole[whole.size() / 2];
    } else {
        for (const SecondGroup &g : groups)
            rate = std::max(rate, g.size);
    }
    timeline.usualRate = static_cast<int>(rate);

    timeline.times.resize(records.size());
    timeline.weights.resize(records.size());
    for (std::size_t g = 0; g < groups.size(); ++g) {
        const SecondGroup &group = groups[g];
        const bool startsStretch = g == 0 || groups[g - 1].second + 1 != group.second;
        const bool endsStretch = g + 1 == groups.size() || groups[g + 1].second != group.second + 1;
        if (g > 0 && startsStretch)
            timeline.gaps.push_back({group.first, group.second - groups[g - 1].second - 1});
        const bool cutShort = startsStretch || endsStretch;
        const double slot =
            1.0 / static_cast<double>(cutShort ? std::max(group.size, rate) : group.size);
        // A stretch's first second ends with its records; any other begins with them.
        const double offset =
            (startsStretch && !endsStretch) ? 1.0 - slot * static_cast<double>(group.size) : 0.0;
        for (std::size_t k = 0; k < group.size; ++k) {
            timeline.times[group.first + k] =
                static_cast<double>(group.second) + offset + slot * static_cast<double>(k);
            timeline.weights[group.first + k] = slot;
        }
    }
    timeline.firstSecond = groups.front().second;
    timeline.lastSecond = groups.back().second;
    placeByElapsedTime(records, groups, timeline);
    return timeline;
}

} // namespace uego
