/*
 * Collects a log's records in packed form as a scanner reads them, then turns them into a
 * timeline, a tally of readings, marks and, if asked for, plot series. The reader is its own
 * scanner's sink, so feeding text fills its arrays of readings, clock runs, marks and elapsed
 * times. Readers of consecutive stretches can be joined in log order before finishing. Placing
 * records in time waits for the finish, because the half of the day behind a 12-hour designator is
 * settled only then.
 */
#include "LogReview.h"

#include <algorithm>
#include <limits>

namespace uego {

namespace {

// 2^17 is 131072, so a second of the day fits in the low 17 bits and the designator's index plus
// one goes above them. Second 3661 with designator 0 is stored as 131072 + 3661 = 134733; without
// a designator it stays 3661.
constexpr int kClockBits = 17; // a second of the day, 0 .. 86399

} // namespace

// Works from the facts and tally already gathered, so another fuel or margin needs no second
// reading of the log.
LogSummary summarizeReview(const LogReviewData &data, FuelChoice fuel, double marginPercent)
{
    return summarizeRun(data.facts, data.tally, fuel, marginPercent);
}

// The scanner keeps a reference to this object as its sink, so the reader must stay at the same
// address for as long as it is fed.
LogReviewReader::LogReviewReader(std::string fileName, const std::vector<DesignatorHint> &hints,
                                 bool forPlot)
    : m_fileName(std::move(fileName)), m_forPlot(forPlot), m_scanner(*this, hints)
{
}

void LogReviewReader::reserve(std::size_t records)
{
    m_readings.reserve(records);
    // Seconds of ten records at least (the normal rate), but for a few cut short.
    m_clock.reserve(records / 10 + 16);
}

void LogReviewReader::take(const ScannedRecord &record)
{
    // The designator is part of the compared value, so equal clock readings with different
    // designators start separate runs.
    const std::int32_t clock = record.clockSecond | (record.designator + 1) << kClockBits;
    if (m_clock.empty() || m_clock.back().second != clock)
        m_clock.push_back({clock, 0});
    ++m_clock.back().records;
    const bool lambda = record.reading.decimals == decimalsOf(DisplayMode::Lambda);
    // The lowest bit tells the quantity, the rest is the scaled reading: 14.7 becomes 147 * 2 =
    // 294, lambda 0.85 becomes 85 * 2 + 1 = 171.
    m_readings.push_back(static_cast<std::uint32_t>(record.reading.scaled) << 1 |
                         (lambda ? 1U : 0U));
    m_lambdas += lambda ? 1 : 0;
    m_twelveHour = m_twelveHour || record.designator >= 0;
    if (record.mark > 0)
        m_marks.emplace_back(m_readings.size() - 1, record.mark);
    // Elapsed times are kept for all records or for none: the first record without one drops those
    // gathered so far and stops the collecting, so that an index into them always matches the
    // readings.
    if (m_elapsedKept && record.elapsedMs >= 0) {
        if (m_elapsed.empty())
            m_elapsed.reserve(m_readings.capacity()); // an extended log's: room for every record
        m_elapsed.push_back(record.elapsedMs);
    } else if (m_elapsedKept) {
        m_elapsedKept = false;
        m_elapsed = {};
    }
}

void LogReviewReader::record(const ScannedRecord &record)
{
    take(record);
}

void LogReviewReader::records(const ScannedRecord *first, std::size_t count)
{
    // As take() for each, the readings written in place.
    const std::size_t before = m_readings.size();
    m_readings.resize(before + count);
    std::uint32_t *reading = m_readings.data() + before;
    SecondRun *run = m_clock.empty() ? nullptr : &m_clock.back();
    std::size_t lambdas = 0;
    bool twelveHour = false;
    bool elapsed = true;
    for (std::size_t i = 0; i < count; ++i) {
        const ScannedRecord &record = first[i];
        const std::int32_t clock = record.clockSecond | (record.designator + 1) << kClockBits;
        if (run == nullptr || run->second != clock) {
            m_clock.push_back({clock, 0});
            // Adding a run may move the array, so the pointer is taken afresh after each
            // insertion.
            run = &m_clock.back();
        }
        ++run->records;
        const bool lambda = record.reading.decimals == decimalsOf(DisplayMode::Lambda);
        reading[i] = static_cast<std::uint32_t>(record.reading.scaled) << 1 | (lambda ? 1U : 0U);
        lambdas += lambda ? 1 : 0;
        twelveHour = twelveHour || record.designator >= 0;
        elapsed = elapsed && record.elapsedMs >= 0;
        if (record.mark > 0)
            m_marks.emplace_back(before + i, record.mark);
    }
    m_lambdas += lambdas;
    m_twelveHour = m_twelveHour || twelveHour;
    // One record without an elapsed time in the batch drops them all, the same outcome as taking
    // the records singly.
    if (m_elapsedKept && elapsed) {
        if (m_elapsed.empty())
            m_elapsed.reserve(m_readings.capacity());
        for (std::size_t i = 0; i < count; ++i)
            m_elapsed.push_back(first[i].elapsedMs);
    } else if (m_elapsedKept) {
        m_elapsedKept = false;
        m_elapsed = {};
    }
}

// Appends what a reader of the following lines gathered. The scanners are joined first: if they
// refuse, this reader's own arrays are still untouched. On success the later reader's arrays are
// emptied.
bool LogReviewReader::join(LogReviewReader &later)
{
    const std::optional<std::vector<int>> designators = m_scanner.join(later.m_scanner);
    if (!designators)
        return false;
    // The later reader's designators by their index here.
    if (later.m_twelveHour) {
        // Each scanner numbers designators in the order it met them, so the later runs are
        // renumbered before they are appended. If its designator 0 is 1 here, the upper bits
        // change from 1 to 2 and the second stays.
        for (SecondRun &run : later.m_clock) {
            const int designator = (run.second >> kClockBits) - 1;
            if (designator >= 0)
                run.second = (run.second & ((1 << kClockBits) - 1)) |
                             ((*designators)[static_cast<std::size_t>(designator)] + 1)
                                 << kClockBits;
        }
    }
    const std::size_t before = m_readings.size();
    m_clock.insert(m_clock.end(), later.m_clock.begin(), later.m_clock.end());
    m_readings.insert(m_readings.end(), later.m_readings.begin(), later.m_readings.end());
    if (m_elapsedKept && later.m_elapsedKept) {
        m_elapsed.insert(m_elapsed.end(), later.m_elapsed.begin(), later.m_elapsed.end());
    } else {
        m_elapsedKept = false;
        m_elapsed = {};
    }
    m_lambdas += later.m_lambdas;
    m_twelveHour = m_twelveHour || later.m_twelveHour;
    // Marks refer to readings by index, so they shift by the count held before: with 1000 readings
    // here, the later reader's index 5 becomes 1005.
    for (const auto &[index, number] : later.m_marks)
        m_marks.emplace_back(before + index, number);
    later.m_clock = {};
    later.m_readings = {};
    later.m_elapsed = {};
    later.m_marks = {};
    return true;
}

LogReviewData LogReviewReader::finish()
{
    LogReviewData data;
    data.fileName = m_fileName;
    // Must come before the runs are converted below, since the scanner can tell which designators
    // are the afternoon's only after its own finish.
    data.contents = m_scanner.finish();
    data.readable = isDataLog(data.contents);
    data.problem = logProblemText(m_fileName, data.contents);

    // Each record's second of the day, now that the designators' halves are known.
    LargeVector<SecondRun> &seconds = m_clock;
    if (m_twelveHour) {
        for (SecondRun &run : seconds) {
            const int designator = (run.second >> kClockBits) - 1;
            // Replaces the packed value by a plain second of the day: 5:11:28 is 18688, and in the
            // afternoon 18688 + 43200 = 61888. A log without designators already holds plain
            // seconds and skips the loop.
            run.second =
                (run.second & ((1 << kClockBits) - 1)) +
                (designator >= 0 && m_scanner.afternoon(designator) ? kSecondsPerDay / 2 : 0);
        }
    }
    const TimelineLayout layout(seconds, m_elapsed);
    data.timeline = layout.facts();
    // An empty log also goes this way, as both counts are 0, and gets no series.
    if (m_lambdas == 0 || m_lambdas == m_readings.size())
        placeOneQuantity(layout, data);
    else
        placeMixed(layout, data);
    data.facts =
        runFacts(data.contents, data.timeline, seconds.empty() ? 0 : seconds.front().second,
                 seconds.empty() ? 0 : seconds.back().second);
    return data;
}

void LogReviewReader::placeOneQuantity(const TimelineLayout &layout, LogReviewData &data) const
{
    if (m_readings.empty())
        return;
    const DisplayMode quantity = m_lambdas > 0 ? DisplayMode::Lambda : DisplayMode::AirFuelRatio;
    const int decimals = decimalsOf(quantity);
    const double power = decimals == 1 ? 10.0 : 100.0;
    PlotSeries series;
    series.quantity = quantity;
    if (m_forPlot)
        series.points.reserve(m_readings.size());
    // The lowest and highest value, as the points have them. (Taken from the points' floats:
    // GCC 12 at -O2 drops the rounding to float of two such values computed side by side.)
    float lowest = std::numeric_limits<float>::max();
    float highest = 0.0f;
    const std::vector<LogGap> &gaps = data.timeline.gaps;
    std::size_t gap = 0;
    std::size_t mark = 0;
    layout.forEachGroup([&](const TimelineLayout::Group &group, const auto &timeOf) {
        const std::uint32_t *readings = m_readings.data() + group.first;
        // A line begins with the run and after each gap.
        const bool afterGap = gap < gaps.size() && gaps[gap].before == group.first;
        // The gap cursor moves only when a gap starts exactly at a group's first record, so the
        // layout must begin a new group at every gap.
        gap += afterGap ? 1 : 0;
        if (m_forPlot && (group.first == 0 || afterGap))
            series.lineStarts.push_back(series.points.size());
        for (std::size_t k = 0; k < group.size; ++k)
            data.tally.add(LogReadingText{static_cast<int>(readings[k] >> 1), decimals},
                           group.slot);
        if (m_forPlot) {
            for (std::size_t k = 0; k < group.size; ++k) {
                const auto value = static_cast<float>((readings[k] >> 1) / power);
                lowest = std::min(lowest, value);
                highest = std::max(highest, value);
                series.points.push_back({plotMilliseconds(timeOf(group, k)), value});
            }
        }
        // A group can hold several marked records. The marks are in record order, so one cursor
        // passes over them once across all groups.
        for (; mark < m_marks.size() && m_marks[mark].first < group.first + group.size; ++mark)
            data.marks.push_back(
                {m_marks[mark].second, timeOf(group, m_marks[mark].first - group.first)});
        if (group.first == 0)
            data.whole.from = timeOf(group, 0);
        // Overwritten by each group, so the last one leaves the end of its final record's slot,
        // not merely that record's time.
        data.whole.to = timeOf(group, group.size - 1) + group.slot;
    });
    if (!m_forPlot)
        return;
    series.minimum = lowest;
    series.maximum = highest;
    summarizeBlocks(series);
    data.series.push_back(std::move(series));
}

// Goes record by record, because the quantity, and with it the decimals, can change from one
// reading to the next.
void LogReviewReader::placeMixed(const TimelineLayout &layout, LogReviewData &data) const
{
    const auto readingOf = [](std::uint32_t packed) {
        return LogReadingText{
            static_cast<int>(packed >> 1),
            decimalsOf((packed & 1U) != 0 ? DisplayMode::Lambda : DisplayMode::AirFuelRatio)};
    };
    // Room for the air/fuel readings first, then for the lambda ones; none when no plot is wanted.
    SeriesBuilder series(m_forPlot ? m_readings.size() - m_lambdas : 0, m_forPlot ? m_lambdas : 0);
    std::size_t gap = 0;
    std::size_t mark = 0;
    layout.forEachRecord([&](std::size_t i, double time, double weight) {
        const LogReadingText reading = readingOf(m_readings[i]);
        data.tally.add(reading, weight);
        const bool afterGap =
            gap < data.timeline.gaps.size() && data.timeline.gaps[gap].before == i;
        if (afterGap)
            ++gap;
        if (m_forPlot)
            series.add(i, time, reading, afterGap);
        // A single test is enough here, as a record carries at most one mark.
        if (mark < m_marks.size() && m_marks[mark].first == i)
            data.marks.push_back({m_marks[mark++].second, time});
        if (i == 0)
            data.whole.from = time;
        data.whole.to = time + weight;
    });
    data.series = series.finish();
}

LogReviewData reviewLogText(std::string_view text, const std::string &fileName,
                            const std::vector<DesignatorHint> &hints, bool forPlot)
{
    LogReviewReader reader(fileName, hints, forPlot);
    reader.feed(text);
    return reader.finish();
}

} // namespace uego
