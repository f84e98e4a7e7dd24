#include "LogReview.h"

#include "LargeVector.h"

#include <algorithm>

namespace uego {

namespace {

constexpr int kClockBits = 17; // a second of the day, 0 .. 86399

} // namespace

LogSummary summarizeReview(const LogReviewData &data, FuelChoice fuel, double marginPercent)
{
    return summarizeRun(data.facts, data.tally, fuel, marginPercent);
}

LogReviewReader::LogReviewReader(std::string fileName, const std::vector<DesignatorHint> &hints,
                                 bool forPlot)
    : m_fileName(std::move(fileName)), m_forPlot(forPlot), m_scanner(*this, hints)
{
}

void LogReviewReader::reserve(std::size_t records)
{
    reserveLarge(m_clock, records);
    reserveLarge(m_readings, records);
    reserveLarge(m_elapsed, records);
}

void LogReviewReader::record(const ScannedRecord &record)
{
    m_clock.push_back(record.clockSecond | (record.designator + 1) << kClockBits);
    m_readings.push_back(static_cast<std::uint32_t>(record.reading.scaled) << 1 |
                         (record.reading.decimals == 2 ? 1U : 0U));
    if (record.mark > 0)
        m_marks.emplace_back(m_clock.size() - 1, record.mark);
    if (m_elapsedKept && record.elapsedMs >= 0) {
        m_elapsed.push_back(record.elapsedMs);
    } else if (m_elapsedKept) {
        m_elapsedKept = false;
        m_elapsed = {};
    }
}

LogReviewData LogReviewReader::finish()
{
    LogReviewData data;
    data.fileName = m_fileName;
    data.contents = m_scanner.finish();
    data.readable = isDataLog(data.contents);
    data.problem = logProblemText(m_fileName, data.contents);

    // Each record's second of the day, now that the designators' halves are known.
    std::vector<std::int32_t> &seconds = m_clock;
    for (std::int32_t &clock : seconds) {
        const int designator = (clock >> kClockBits) - 1;
        clock = (clock & ((1 << kClockBits) - 1)) +
                (designator >= 0 && m_scanner.afternoon(designator) ? kSecondsPerDay / 2 : 0);
    }
    const TimelineLayout layout(seconds, m_elapsed);
    data.timeline = layout.facts();

    const auto readingOf = [](std::uint32_t packed) {
        return LogReadingText{
            static_cast<int>(packed >> 1),
            decimalsOf((packed & 1U) != 0 ? DisplayMode::Lambda : DisplayMode::AirFuelRatio)};
    };
    const auto lambdas = static_cast<std::size_t>(std::count_if(
        m_readings.begin(), m_readings.end(), [](std::uint32_t r) { return (r & 1U) != 0; }));
    SeriesBuilder series(m_forPlot ? m_readings.size() - lambdas : 0, m_forPlot ? lambdas : 0);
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
        if (mark < m_marks.size() && m_marks[mark].first == i)
            data.marks.push_back({m_marks[mark++].second, time});
        if (i == 0)
            data.whole.from = time;
        data.whole.to = time + weight;
    });
    data.series = series.finish();
    data.facts = runFacts(data.contents, data.timeline, seconds.empty() ? 0 : seconds.front(),
                          seconds.empty() ? 0 : seconds.back());
    return data;
}

LogReviewData reviewLogText(std::string_view text, const std::string &fileName,
                            const std::vector<DesignatorHint> &hints, bool forPlot)
{
    LogReviewReader reader(fileName, hints, forPlot);
    reader.feed(text);
    return reader.finish();
}

} // namespace uego
