// Feeds arbitrary bytes to the log reader as a file's contents, then places the records on the
// time axis, sums them up and reduces them to a plot's columns, checking what must hold
// whatever the file holds.
#include "LogReader.h"
#include "LogReview.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

void require(bool condition, const char *what)
{
    if (!condition) {
        std::fprintf(stderr, "log reader fuzz: %s\n", what);
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace uego;

    const std::string_view text(reinterpret_cast<const char *>(data), size);
    const LogContents log = readLog(text, {{"vorm.", "nachm."}});
    const auto lines = static_cast<int>(std::count(text.begin(), text.end(), '\n'));

    int previousLine = 0;
    for (const LogRecord &record : log.records) {
        require(record.line > previousLine && record.line <= lines, "record line out of order");
        previousLine = record.line;
        require(record.secondOfDay >= 0 && record.secondOfDay < kSecondsPerDay,
                "time of day out of range");
        require(record.reading.decimals == 1 || record.reading.decimals == 2,
                "reading with neither one nor two decimals");
        require(record.reading.scaled >= 0 && record.reading.scaled < 100000, "reading too large");
        require(record.mark >= 0, "negative mark");
        require(record.elapsedMs >= -1, "negative elapsed time");
    }
    require(std::is_sorted(log.badLines.begin(), log.badLines.end()), "bad lines out of order");
    require(log.badLines.empty() || (log.badLines.front() >= 1 && log.badLines.back() <= lines),
            "bad line outside the file");
    require(log.records.size() + log.badLines.size() <= static_cast<std::size_t>(lines),
            "more records and bad lines than lines");
    const std::string problem = logProblemText("fuzz.txt", log);
    require(problem.empty() == (isDataLog(log) && log.badLines.empty()),
            "problem text does not match the file");

    const LogTimeline timeline = placeOnTimeline(log.records);
    require(timeline.times.size() == log.records.size(), "a record left off the axis");
    require(std::is_sorted(timeline.times.begin(), timeline.times.end()),
            "time goes back on the axis");
    for (double weight : timeline.weights)
        require(weight > 0.0 && weight <= 1.0, "record weight out of range");

    const LogSummary summary = summarizeLog(log, timeline, Fuel::Petrol, 5.0);
    require(summary.leanShare + summary.richShare <= 1.0 + 1e-9, "shares above the whole");
    require(summary.durationSeconds >= 0, "negative duration");

    // The review's reader, fed in two pieces cut anywhere, keeps no records: it must come to
    // the same summary, marks and points.
    const std::size_t cut = size == 0 ? 0 : data[0] % (size + 1);
    LogReviewReader reader("fuzz.txt", {{"vorm.", "nachm."}});
    reader.feed(text.substr(0, cut));
    reader.feed(text.substr(cut));
    const LogReviewData review = reader.finish();
    require(summaryText(summarizeReview(review, Fuel::Petrol, 5.0)) == summaryText(summary),
            "the review's summary differs from the records'");
    require(review.marks == runMarks(log.records, timeline), "the review's marks differ");
    require(review.problem == problem, "the review's problem text differs");

    const std::vector<PlotSeries> allSeries = plotSeries(log, timeline);
    require(allSeries.size() == review.series.size(), "the review's series differ");
    for (std::size_t s = 0; s < allSeries.size(); ++s) {
        require(allSeries[s].points.size() == review.series[s].points.size() &&
                    allSeries[s].lineStarts == review.series[s].lineStarts,
                "the review's points differ");
    }
    for (const PlotSeries &series : allSeries) {
        require(!series.points.empty() && series.startsLine(0), "series without a line start");
        if (timeline.times.empty())
            continue;
        const PlotEnvelope envelope(series, timeline.times.front(), timeline.times.back() + 1.0,
                                    97);
        for (int c = -1; c <= envelope.columns(); ++c) {
            const EnvelopeColumn &cell = envelope.column(c);
            require(!cell.any || (cell.low <= cell.first && cell.first <= cell.high &&
                                  cell.low <= cell.last && cell.last <= cell.high),
                    "column's ends outside its low and high");
        }
    }
    return 0;
}
