// Feeds arbitrary bytes to the log reader as a file's contents, then places the records on the
// time axis, sums them up and reduces them to a plot's columns, checking what must hold
// whatever the file holds.
#include "LogFormat.h"
#include "LogReader.h"
#include "LogReview.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

using namespace uego;

void require(bool condition, const char *what)
{
    if (!condition) {
        std::fprintf(stderr, "log reader fuzz: %s\n", what);
        std::abort();
    }
}

// Every line but a header line or one that begins with a double quote, with a blank before
// it. The general reader reads such a line as it reads it without the blank (a field's blanks
// do not count), while the quick path, which takes a line only from its first byte on, leaves
// it to the general reader: whatever the quick path read must come out the same.
std::string blankBeforeEachLine(std::string_view text)
{
    std::string out;
    for (std::size_t from = 0; from < text.size();) {
        const std::size_t lineFeed = text.find('\n', from);
        const std::size_t end = lineFeed == std::string_view::npos ? text.size() : lineFeed + 1;
        const std::string_view line = text.substr(from, end - from);
        std::string_view bare =
            line.substr(0, lineFeed == std::string_view::npos ? line.size() : line.size() - 1);
        if (!bare.empty() && bare.back() == '\r')
            bare.remove_suffix(1);
        if (bare != kLogHeader1 && bare != kLogHeader2 && bare != kLogHeader2Extended &&
            !line.starts_with('"'))
            out += ' ';
        out += line;
        from = end;
    }
    return out;
}

bool sameFormat(const RegionalSettings &a, const RegionalSettings &b)
{
    return a.decimalSymbol == b.decimalSymbol && a.timeSeparator == b.timeSeparator &&
           a.twentyFourHour == b.twentyFourHour && a.hourLeadingZero == b.hourLeadingZero &&
           a.designatorBefore == b.designatorBefore && a.amDesignator == b.amDesignator &&
           a.pmDesignator == b.pmDesignator;
}

// The same records and facts of the log, but for the first bad line's text.
bool sameLog(const LogContents &a, const LogContents &b)
{
    if (a.records.size() != b.records.size())
        return false;
    for (std::size_t i = 0; i < a.records.size(); ++i) {
        const LogRecord &x = a.records[i];
        const LogRecord &y = b.records[i];
        if (x.line != y.line || x.secondOfDay != y.secondOfDay || x.twelveHour != y.twelveHour ||
            x.reading.scaled != y.reading.scaled || x.reading.decimals != y.reading.decimals ||
            x.mark != y.mark || x.elapsedMs != y.elapsedMs)
            return false;
    }
    return a.recordCount == b.recordCount && a.badLines == b.badLines &&
           a.firstBadBinary == b.firstBadBinary && a.binarySeen == b.binarySeen &&
           a.headerSeen == b.headerSeen && a.layout == b.layout && a.lastLineCut == b.lastLineCut &&
           sameFormat(a.format, b.format);
}

bool sameSeries(const PlotSeries &a, const PlotSeries &b)
{
    if (a.quantity != b.quantity || a.points.size() != b.points.size() ||
        a.lineStarts != b.lineStarts || a.minimum != b.minimum || a.maximum != b.maximum ||
        a.blocks != b.blocks)
        return false;
    for (std::size_t i = 0; i < a.points.size(); ++i) {
        if (a.points[i].ms != b.points[i].ms || a.points[i].value != b.points[i].value)
            return false;
    }
    return true;
}

// Two reviews of one log alike in everything they show.
bool sameReview(const LogReviewData &a, const LogReviewData &b)
{
    if (a.series.size() != b.series.size())
        return false;
    for (std::size_t s = 0; s < a.series.size(); ++s) {
        if (!sameSeries(a.series[s], b.series[s]))
            return false;
    }
    const LogTimeline &x = a.timeline;
    const LogTimeline &y = b.timeline;
    const bool sameGaps = std::equal(x.gaps.begin(), x.gaps.end(), y.gaps.begin(), y.gaps.end(),
                                     [](const LogGap &g, const LogGap &h) {
                                         return g.before == h.before && g.seconds == h.seconds;
                                     });
    return sameGaps && x.usualRate == y.usualRate && x.firstSecond == y.firstSecond &&
           x.lastSecond == y.lastSecond && sameLog(a.contents, b.contents) &&
           a.contents.firstBadText == b.contents.firstBadText && a.marks == b.marks &&
           a.whole == b.whole && a.problem == b.problem && a.readable == b.readable &&
           summaryText(summarizeReview(a, Fuel::Petrol, 5.0)) ==
               summaryText(summarizeReview(b, Fuel::Petrol, 5.0)) &&
           summaryText(summarizeReview(a, Fuel::Methanol, 12.5)) ==
               summaryText(summarizeReview(b, Fuel::Methanol, 12.5));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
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
    for (std::size_t s = 0; s < allSeries.size(); ++s)
        require(sameSeries(allSeries[s], review.series[s]), "the review's points differ");

    // The quick path against the general reader: the same log, each line left to the latter.
    require(sameLog(readLog(blankBeforeEachLine(text), {{"vorm.", "nachm."}}), log),
            "the quick path reads a line otherwise than the general reader");

    // A long file is read in two parts side by side: the second part, from the first line end
    // at or after any point, read by a reader of its own and joined to the first (or, where
    // they cannot be joined, read by the first after all), must come to the same review.
    const std::size_t point = size < 2 ? 0 : data[1] % (size + 1);
    const std::size_t lineEnd = text.find('\n', point);
    const std::size_t split = lineEnd == std::string_view::npos ? size : lineEnd + 1;
    LogReviewReader head("fuzz.txt", {{"vorm.", "nachm."}});
    LogReviewReader tail("fuzz.txt", {{"vorm.", "nachm."}});
    head.feed(text.substr(0, split));
    tail.feed(text.substr(split));
    if (!head.join(tail))
        head.feed(text.substr(split));
    require(sameReview(head.finish(), review),
            "a log read in two parts differs from one read whole");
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
