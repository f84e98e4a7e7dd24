#pragma once
// Where each record of a log lies on the review's time axis, and the gaps between them.

#include "LargeVector.h"
#include "LogReader.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace uego {

inline constexpr int kSecondsPerDay = 24 * 3600;

// Records share whole-second times (10 or 20 a second); on the axis each second's records are
// spread evenly across it. The first and last second of a stretch, cut short by the start, a
// gap or the end, are spread at the log's usual rate: the first ends with its second, the last
// begins with its own. A time that goes back by more than half a day has passed midnight and
// goes on to the right; a smaller step back (a clock set back) goes on from the second after.
//
// An extended log's records carry the milliseconds since its first record, by the sample
// clock: a finer axis than the whole seconds. Its first record is placed so that the first
// record of the next second begins that second, as the whole seconds would have it; every
// other by its elapsed time from there. A log whose elapsed times go back keeps the whole
// seconds' placing. The gaps and the weights come from the whole seconds either way.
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

// Records that follow one another with one second of the day: a log as its seconds come,
// without a time kept for each record.
struct SecondRun
{
    std::int32_t second = 0; // of the day
    std::uint32_t records = 0;
};

// The placing itself, kept per second rather than per record, so that a long run's records
// can be placed one by one as they are needed (the review keeps no time per record but the
// plot's). `runs`: the log's seconds of the day, record after record; `elapsed`: each
// record's elapsed milliseconds, or empty.
class TimelineLayout
{
public:
    TimelineLayout(std::span<const SecondRun> runs, std::span<const std::int32_t> elapsed);

    // The records of one whole second on the axis.
    struct Group
    {
        std::size_t first = 0;
        std::size_t size = 0;
        std::int64_t second = 0; // on the axis
        double start = 0.0;      // the first record's time
        double slot = 1.0;       // each record's share of a second: its weight
    };

    // The timeline without its per-record times and weights.
    const LogTimeline &facts() const { return m_facts; }
    // Calls visit(group, timeOf) for each second's group in order, where timeOf(group, k) is
    // the time of the group's k-th record (the placing chosen once, not for each record).
    template <class Visit> void forEachGroup(Visit &&visit) const
    {
        if (m_byElapsed) {
            const std::int32_t *elapsed = m_elapsed.data();
            const double elapsedStart = m_elapsedStart;
            const auto timeOf = [elapsed, elapsedStart](const Group &group, std::size_t k) {
                return elapsedStart + elapsed[group.first + k] / 1000.0;
            };
            for (const Group &group : m_groups)
                visit(group, timeOf);
        } else {
            const auto timeOf = [](const Group &group, std::size_t k) {
                return group.start + group.slot * static_cast<double>(k);
            };
            for (const Group &group : m_groups)
                visit(group, timeOf);
        }
    }
    // Calls visit(index, time, weight) for each record in order.
    template <class Visit> void forEachRecord(Visit &&visit) const
    {
        forEachGroup([&visit](const Group &group, const auto &timeOf) {
            for (std::size_t k = 0; k < group.size; ++k)
                visit(group.first + k, timeOf(group, k), group.slot);
        });
    }

private:
    LogTimeline m_facts;
    LargeVector<Group> m_groups;
    std::span<const std::int32_t> m_elapsed;
    bool m_byElapsed = false;
    double m_elapsedStart = 0.0; // the time of elapsed 0
};

LogTimeline placeOnTimeline(const std::vector<LogRecord> &records);

} // namespace uego
