/*
 * Spreads records stamped with whole clock seconds along a continuous axis in seconds. The layout
 * first joins the runs into groups, one for each second on the axis, then derives the usual rate
 * from them, and with that rate the gaps and each group's start and slot. Usable elapsed times
 * take over the placing at the end. placeOnTimeline builds the runs from full records and expands
 * the layout into a time and weight for each.
 */
#include "LogTimeline.h"

#include <algorithm>

namespace uego {

namespace {

constexpr int kHalfDay = kSecondsPerDay / 2;

} // namespace

TimelineLayout::TimelineLayout(std::span<const SecondRun> runs,
                               std::span<const std::int32_t> elapsed)
{
    if (runs.empty())
        return;

    // Whole seconds on the axis, and the records that share one.
    m_groups.reserve(runs.size());
    int previous = runs.front().second;
    std::int64_t onAxis = previous;
    std::size_t records = 0;
    for (const SecondRun &run : runs) {
        // From 86399 to 0 the step is -86399, more than half a day back, and becomes 1. From 36000
        // to 35990 it is only -10, so the axis moves on by one second. The axis thus never runs
        // backwards.
        int step = run.second - previous;
        if (step < -kHalfDay)
            step += kSecondsPerDay; // past midnight
        else if (step < 0)
            step = 1; // the clock was set back
        onAxis += step;
        previous = run.second;
        // Any other second lies further on the axis.
        if (m_groups.empty() || m_groups.back().second != onAxis)
            m_groups.push_back({records, 0, onAxis});
        m_groups.back().size += run.records;
        records += run.records;
    }

    // The usual rate: the median of the whole seconds, those with a neighbour on each side.
    std::vector<std::uint32_t> whole;
    whole.reserve(m_groups.size());
    for (std::size_t g = 1; g + 1 < m_groups.size(); ++g) {
        if (m_groups[g - 1].second + 1 == m_groups[g].second &&
            m_groups[g].second + 1 == m_groups[g + 1].second)
            whole.push_back(static_cast<std::uint32_t>(m_groups[g].size));
    }
    std::size_t rate = 0;
    if (!whole.empty()) {
        // Finds the middle value without a full sort; of an even number of seconds it takes the
        // upper middle one.
        std::nth_element(whole.begin(),
                         whole.begin() + static_cast<std::ptrdiff_t>(whole.size() / 2),
                         whole.end());
        rate = whole[whole.size() / 2];
    } else {
        // Without any whole second, the fullest one is the best estimate of the rate.
        for (const Group &g : m_groups)
            rate = std::max(rate, g.size);
    }
    m_facts.usualRate = static_cast<int>(rate);

    for (std::size_t g = 0; g < m_groups.size(); ++g) {
        Group &group = m_groups[g];
        const bool startsStretch = g == 0 || m_groups[g - 1].second + 1 != group.second;
        const bool endsStretch =
            g + 1 == m_groups.size() || m_groups[g + 1].second != group.second + 1;
        // Seconds 100 and 105 as neighbours leave a gap of 4, noted at the first record after it.
        if (g > 0 && startsStretch)
            m_facts.gaps.push_back({group.first, group.second - m_groups[g - 1].second - 1});
        const bool cutShort = startsStretch || endsStretch;
        // At a usual rate of 10, a cut second with 4 records gets slots of 0.1, not 0.25. If it
        // starts a stretch, its records begin at 0.6 and run up to the next second.
        group.slot = 1.0 / static_cast<double>(cutShort ? std::max(group.size, rate) : group.size);
        // A stretch's first second ends with its records; any other begins with them.
        const double offset = (startsStretch && !endsStretch)
                                  ? 1.0 - group.slot * static_cast<double>(group.size)
                                  : 0.0;
        group.start = static_cast<double>(group.second) + offset;
    }
    m_facts.firstSecond = m_groups.front().second;
    m_facts.lastSecond = m_groups.back().second;

    // Placed by the elapsed times where every record has one and none goes back.
    if (elapsed.size() != records || elapsed.front() < 0 ||
        !std::is_sorted(elapsed.begin(), elapsed.end()))
        return;
    double offset = 0.0;
    // The second group's first record marks a turn of the clock. If it came 400 ms after the run's
    // first record, that one lies 0.6 into its second; the clamp keeps it within that second.
    if (m_groups.size() > 1 && m_groups[1].second == m_groups[0].second + 1) {
        const double intoRun = (elapsed[m_groups[1].first] - elapsed.front()) / 1000.0;
        offset = std::clamp(1.0 - intoRun, 0.0, 0.999);
    }
    m_elapsed = elapsed;
    m_byElapsed = true;
    // The place on the axis where the elapsed time would be zero.
    m_elapsedStart =
        static_cast<double>(m_groups.front().second) + offset - elapsed.front() / 1000.0;
}

LogTimeline placeOnTimeline(const std::vector<LogRecord> &records)
{
    std::vector<SecondRun> runs;
    std::vector<std::int32_t> elapsed(records.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (runs.empty() || runs.back().second != records[i].secondOfDay)
            runs.push_back({records[i].secondOfDay, 0});
        ++runs.back().records;
        elapsed[i] = records[i].elapsedMs;
    }
    // The layout holds a view of the elapsed times, so that vector must outlive it.
    const TimelineLayout layout(runs, elapsed);
    LogTimeline timeline = layout.facts();
    timeline.times.resize(records.size());
    timeline.weights.resize(records.size());
    layout.forEachRecord([&timeline](std::size_t i, double time, double weight) {
        timeline.times[i] = time;
        timeline.weights[i] = weight;
    });
    return timeline;
}

} // namespace uego
