#include "LogReview.h"

#include "LogFormat.h"
#include "Mixture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace uego {

namespace {

constexpr int kHalfDay = kSecondsPerDay / 2;

struct SecondGroup
{
    std::size_t first = 0;
    std::size_t size = 0;
    std::int64_t second = 0; // on the axis
};

std::string percentText(double share, const std::string &decimalSymbol)
{
    return fixedPoint(share * 100.0, 1, decimalSymbol) + " %";
}

// A value with `decimals` places, not cut as a reading is.
std::string valueText(double value, int decimals, const std::string &decimalSymbol)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    std::string text = buffer;
    const std::size_t point = text.find('.');
    if (point != std::string::npos)
        text.replace(point, 1, decimalSymbol);
    return text;
}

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

LogSummary summarizeLog(const LogContents &log, const LogTimeline &timeline, Fuel fuel,
                        double marginPercent)
{
    LogSummary summary;
    summary.fuel = fuel;
    summary.marginPercent = marginPercent;
    summary.skippedLines = log.badLines.size();
    summary.records = log.records.size();
    if (log.records.empty())
        return summary;

    const auto timeText = [&log](const LogRecord &record) {
        return formatTimeOfDay(
            {record.secondOfDay / 3600, record.secondOfDay / 60 % 60, record.secondOfDay % 60},
            log.format);
    };
    summary.start = timeText(log.records.front());
    summary.end = timeText(log.records.back());
    summary.durationSeconds = timeline.lastSecond - timeline.firstSecond;
    summary.gaps = timeline.gaps.size();
    for (const LogGap &gap : timeline.gaps)
        summary.gapSeconds += gap.seconds;

    const double margin = marginPercent / 100.0;
    const double stoichiometric = stoichiometricRatio(fuel);
    double lean = 0.0;
    double rich = 0.0;
    double total = 0.0;
    double sums[2] = {0.0, 0.0};
    QuantityFigures figures[2];
    for (std::size_t i = 0; i < log.records.size(); ++i) {
        const LogReadingText &reading = log.records[i].reading;
        const double value = reading.value();
        const bool isLambda = reading.quantity() == DisplayMode::Lambda;
        QuantityFigures &f = figures[isLambda ? 1 : 0];
        if (f.records == 0) {
            f.minimum = value;
            f.maximum = value;
        }
        f.minimum = std::min(f.minimum, value);
        f.maximum = std::max(f.maximum, value);
        ++f.records;
        sums[isLambda ? 1 : 0] += value;

        const double lambda = isLambda ? value : value / stoichiometric;
        const double weight = timeline.weights[i];
        total += weight;
        if (lambda > 1.0 + margin)
            lean += weight;
        else if (lambda < 1.0 - margin)
            rich += weight;
    }
    for (int q = 0; q < 2; ++q) {
        if (figures[q].records == 0)
            continue;
        figures[q].mean = sums[q] / static_cast<double>(figures[q].records);
        (q == 0 ? summary.airFuelRatio : summary.lambda) = figures[q];
    }
    summary.leanShare = lean / total;
    summary.richShare = rich / total;
    return summary;
}

std::string durationText(std::int64_t seconds)
{
    char minutesAndSeconds[16];
    std::snprintf(minutesAndSeconds, sizeof minutesAndSeconds, ":%02d:%02d",
                  static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60));
    return std::to_string(seconds / 3600) + minutesAndSeconds;
}

std::vector<std::pair<std::string, std::string>> summaryFields(const LogSummary &summary,
                                                               const std::string &decimalSymbol)
{
    const bool none = summary.records == 0;
    const std::string dash = "-";
    std::vector<std::pair<std::string, std::string>> fields = {
        {"start", none ? dash : summary.start},
        {"end", none ? dash : summary.end},
        {"duration", durationText(summary.durationSeconds)},
        {"records", std::to_string(summary.records)},
        {"gaps", std::to_string(summary.gaps)},
        {"gap time", durationText(summary.gapSeconds)},
    };

    // One figure per quantity; where the log holds both, each with its name.
    const bool both = summary.airFuelRatio && summary.lambda;
    const auto figure = [&](double QuantityFigures::*member, int extraDecimals) {
        std::string text;
        if (summary.airFuelRatio)
            text = valueText(*summary.airFuelRatio.*member, 1 + extraDecimals, decimalSymbol) +
                   (both ? " AFR" : "");
        if (summary.lambda)
            text += (both ? ", " : "") +
                    valueText(*summary.lambda.*member, 2 + extraDecimals, decimalSymbol) +
                    (both ? " lambda" : "");
        return none ? dash : text;
    };
    std::string quantity = summary.airFuelRatio ? "AFR" : "";
    if (summary.lambda)
        quantity += both ? ", lambda" : "lambda";
    fields.emplace_back("quantity", none ? dash : quantity);
    fields.emplace_back("minimum", figure(&QuantityFigures::minimum, 0));
    fields.emplace_back("maximum", figure(&QuantityFigures::maximum, 0));
    fields.emplace_back("mean", figure(&QuantityFigures::mean, 1));
    fields.emplace_back("fuel", fuelFacts(summary.fuel).name);
    fields.emplace_back("margin", valueText(summary.marginPercent, 1, decimalSymbol) + " %");
    fields.emplace_back("lean", none ? dash : percentText(summary.leanShare, decimalSymbol));
    fields.emplace_back("rich", none ? dash : percentText(summary.richShare, decimalSymbol));
    fields.emplace_back("skipped lines", std::to_string(summary.skippedLines));
    return fields;
}

std::string summaryText(const LogSummary &summary)
{
    std::string text;
    for (const auto &[name, value] : summaryFields(summary, "."))
        text += name + ": " + value + "\n";
    return text;
}

std::vector<PlotSeries> plotSeries(const LogContents &log, const LogTimeline &timeline)
{
    PlotSeries series[2];
    series[1].quantity = DisplayMode::Lambda;
    const auto lambdas = static_cast<std::size_t>(
        std::count_if(log.records.begin(), log.records.end(), [](const LogRecord &record) {
            return record.reading.quantity() == DisplayMode::Lambda;
        }));
    series[0].points.reserve(log.records.size() - lambdas);
    series[1].points.reserve(lambdas);
    std::size_t gap = 0;
    // Index + 1 of the last record of each quantity placed, 0 for none yet.
    std::size_t lastOf[2] = {0, 0};
    std::size_t lastGapBefore = 0; // index of the last record that follows a gap
    for (std::size_t i = 0; i < log.records.size(); ++i) {
        if (gap < timeline.gaps.size() && timeline.gaps[gap].before == i) {
            lastGapBefore = i;
            ++gap;
        }
        const LogReadingText &reading = log.records[i].reading;
        const int q = reading.quantity() == DisplayMode::Lambda ? 1 : 0;
        PlotSeries &s = series[q];
        const auto value = static_cast<float>(reading.value());
        // A new line after a gap, or where records of the other quantity came between.
        const bool starts = lastOf[q] == 0 || lastOf[q] != i || (lastGapBefore == i && i > 0);
        if (s.points.empty()) {
            s.minimum = value;
            s.maximum = value;
        }
        s.minimum = std::min<double>(s.minimum, value);
        s.maximum = std::max<double>(s.maximum, value);
        s.points.push_back({timeline.times[i], value, starts});
        lastOf[q] = i + 1;
    }
    std::vector<PlotSeries> out;
    for (PlotSeries &s : series) {
        if (s.points.empty())
            continue;
        summarizeBlocks(s);
        out.push_back(std::move(s));
    }
    return out;
}

void summarizeBlocks(PlotSeries &series)
{
    const std::vector<PlotPoint> &points = series.points;
    series.blocks.clear();
    series.blocks.reserve(points.size() / PlotSeries::kPlotBlock + 1);
    for (std::size_t i = 0; i < points.size(); i += PlotSeries::kPlotBlock) {
        const std::size_t end = std::min(points.size(), i + PlotSeries::kPlotBlock);
        std::pair<float, float> block{points[i].value, points[i].value};
        for (std::size_t k = i + 1; k < end; ++k) {
            block.first = std::min(block.first, points[k].value);
            block.second = std::max(block.second, points[k].value);
        }
        series.blocks.push_back(block);
    }
}

namespace {

// Lowest and highest value of points [begin, end), begin < end: whole blocks from their
// summary, the ends point by point.
void lowHigh(const PlotSeries &series, std::size_t begin, std::size_t end, float &low, float &high)
{
    constexpr std::size_t kBlock = PlotSeries::kPlotBlock;
    const auto visit = [&](std::size_t from, std::size_t to) {
        for (std::size_t i = from; i < to; ++i) {
            low = std::min(low, series.points[i].value);
            high = std::max(high, series.points[i].value);
        }
    };
    const std::size_t firstWhole = (begin + kBlock - 1) / kBlock;
    const std::size_t endWhole = end / kBlock;
    if (firstWhole >= endWhole || series.blocks.size() < endWhole) {
        visit(begin, end);
        return;
    }
    visit(begin, firstWhole * kBlock);
    for (std::size_t b = firstWhole; b < endWhole; ++b) {
        low = std::min(low, series.blocks[b].first);
        high = std::max(high, series.blocks[b].second);
    }
    visit(endWhole * kBlock, end);
}

} // namespace

PlotEnvelope::PlotEnvelope(const PlotSeries &series, double from, double to, int columns)
    : m_columns(std::max(columns, 1)), m_cells(static_cast<std::size_t>(m_columns) + 2)
{
    const std::vector<PlotPoint> &points = series.points;
    if (points.empty() || !(to > from))
        return;
    const auto byTime = [](const PlotPoint &p, double t) { return p.time < t; };
    const auto cellOf = [](const PlotPoint &p) {
        EnvelopeColumn cell;
        cell.any = true;
        cell.firstTime = cell.lastTime = p.time;
        cell.first = cell.last = cell.low = cell.high = p.value;
        cell.startsLine = p.startsLine;
        return cell;
    };

    // The first point of each column is found by its time; the column runs to the next one's.
    const double perColumn = (to - from) / m_columns;
    auto begin = std::lower_bound(points.begin(), points.end(), from, byTime);
    if (begin != points.begin())
        m_cells.front() = cellOf(*std::prev(begin));
    for (int c = 0; c < m_columns; ++c) {
        const double end = c + 1 == m_columns ? to : from + (c + 1) * perColumn;
        const auto stop = std::lower_bound(begin, points.end(), end, byTime);
        if (stop != begin) {
            EnvelopeColumn &cell = m_cells[static_cast<std::size_t>(c) + 1];
            cell = cellOf(*begin);
            const PlotPoint &last = *std::prev(stop);
            cell.lastTime = last.time;
            cell.last = last.value;
            lowHigh(series, static_cast<std::size_t>(begin - points.begin()),
                    static_cast<std::size_t>(stop - points.begin()), cell.low, cell.high);
        }
        begin = stop;
    }
    if (begin != points.end())
        m_cells.back() = cellOf(*begin);
}

std::pair<double, double> valueAxisSpan(DisplayMode quantity, double low, double high)
{
    const double unit = quantity == DisplayMode::Lambda ? 0.1 : 1.0; // the narrowest span
    const double grain = unit / 2;                                   // the ends lie on it
    const double margin = std::max((high - low) / 20, grain / 5);
    // Whole grains, with a little slack against rounding errors of the division.
    double bottom = std::floor((low - margin) / grain + 1e-6);
    double top = std::ceil((high + margin) / grain - 1e-6);
    if (top - bottom < 2) {
        // A narrow range: one unit, as nearly centred on the readings as the grain allows.
        const double from = std::round((low + high) / 2 / grain - 1);
        bottom = std::min(bottom, from);
        top = std::max(top, from + 2);
    }
    return {bottom * grain, top * grain};
}

int valueLabelDecimals(DisplayMode quantity, double step)
{
    const int readings = quantity == DisplayMode::Lambda ? 2 : 1;
    const int forStep = step > 0 ? static_cast<int>(std::ceil(-std::log10(step) - 1e-9)) : 0;
    return std::max(readings, forStep);
}

std::vector<std::optional<double>> placeAxisLabels(const std::vector<AxisLabel> &labels, double low,
                                                   double high, double gap)
{
    std::vector<std::optional<double>> placed;
    placed.reserve(labels.size());
    std::optional<double> lastEnd;
    for (const AxisLabel &label : labels) {
        double start = label.centre - label.width / 2;
        start = std::max(std::min(start, high - label.width), low);
        if (lastEnd && start < *lastEnd + gap) {
            placed.emplace_back();
            continue;
        }
        placed.emplace_back(start);
        lastEnd = start + label.width;
    }
    return placed;
}

TimeSpan wholeRunSpan(const LogTimeline &timeline)
{
    if (timeline.times.empty())
        return {};
    return {timeline.times.front(), timeline.times.back() + timeline.weights.back()};
}

TimeSpan zoomedSpan(const TimeSpan &span, double anchor, double factor, const TimeSpan &whole)
{
    const double length = std::max(kShortestSpanSeconds, (span.to - span.from) * factor);
    const double share = span.to > span.from ? (anchor - span.from) / (span.to - span.from) : 0.5;
    const double from = anchor - length * share;
    return chosenSpan(from, from + length, whole);
}

TimeSpan pannedSpan(const TimeSpan &span, double seconds, const TimeSpan &whole)
{
    const double length = span.to - span.from;
    double from = span.from + seconds;
    from = std::clamp(from, whole.from, std::max(whole.from, whole.to - length));
    return {from, from + length};
}

TimeSpan chosenSpan(double from, double to, const TimeSpan &whole)
{
    if (to < from)
        std::swap(from, to);
    const double wholeLength = whole.to - whole.from;
    double length = std::max(to - from, std::min(kShortestSpanSeconds, wholeLength));
    length = std::min(length, wholeLength);
    const double centre = (from + to) / 2;
    double start = centre - length / 2;
    start = std::clamp(start, whole.from, whole.to - length);
    return {start, start + length};
}

double timeMarkStep(double minimumStep)
{
    static constexpr double kSteps[] = {1,   2,   5,    10,   15,   30,    60,    120,   300,
                                        600, 900, 1800, 3600, 7200, 10800, 21600, 43200, 86400};
    for (double step : kSteps) {
        if (step >= minimumStep)
            return step;
    }
    return std::ceil(minimumStep / 86400) * 86400;
}

std::vector<double> timeMarks(const TimeSpan &span, double step)
{
    std::vector<double> marks;
    if (!(step > 0) || !(span.to >= span.from))
        return marks;
    for (double t = std::ceil(span.from / step) * step; t <= span.to && marks.size() < 1000;
         t += step)
        marks.push_back(t);
    return marks;
}

std::string timeOnAxisText(double time, const RegionalSettings &format)
{
    const long long whole = static_cast<long long>(std::floor(time));
    const int second =
        static_cast<int>(((whole % kSecondsPerDay) + kSecondsPerDay) % kSecondsPerDay);
    return formatTimeOfDay({second / 3600, second / 60 % 60, second % 60}, format);
}

std::string plotTitle(const std::string &fileName, Fuel fuel, double marginPercent,
                      const std::string &decimalSymbol)
{
    return fileName + " \u2014 " + fuelFacts(fuel).name + ", margin " +
           valueText(marginPercent, 1, decimalSymbol) + " %";
}

} // namespace uego

namespace uego {

LogReviewData reviewLogText(std::string_view text, const std::string &fileName,
                            const std::vector<DesignatorHint> &hints, bool forPlot)
{
    LogReviewData data;
    data.fileName = fileName;
    data.contents = readLog(text, hints);
    data.readable = isDataLog(data.contents);
    data.problem = logProblemText(fileName, data.contents);
    data.timeline = placeOnTimeline(data.contents.records);
    if (forPlot)
        data.series = plotSeries(data.contents, data.timeline);
    return data;
}

} // namespace uego
