/*
 * Turns a log's records into one series per quantity and reduces a series to a fixed number of
 * pixel columns. Records pass in order through SeriesBuilder, either from plotSeries or one at a
 * time from a caller, and finish() adds the block summaries before handing the series over.
 * PlotEnvelope then finds each column by binary search on time, so the points must be in ascending
 * time order. It takes lows and highs from the block summaries where whole blocks fit, which keeps
 * wide columns cheap.
 */
#include "PlotSeries.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace uego {

void PlotSeries::add(double time, float value, bool startsLine)
{
    // Must come before the push: the size is then the index of the point about to be added.
    // Indices so recorded ascend, as the binary search in startsLine() needs.
    if (startsLine)
        lineStarts.push_back(points.size());
    // The first point sets both bounds; the initial 0.0 would otherwise count as a value.
    if (points.empty()) {
        minimum = value;
        maximum = value;
    } else if (value < minimum) {
        minimum = value;
    } else if (value > maximum) {
        maximum = value;
    }
    points.push_back({plotMilliseconds(time), value});
}

bool PlotSeries::startsLine(std::size_t index) const
{
    return std::binary_search(lineStarts.begin(), lineStarts.end(), index);
}

SeriesBuilder::SeriesBuilder(std::size_t ratios, std::size_t lambdas)
{
    m_series[1].quantity = DisplayMode::Lambda;
    m_series[0].points.reserve(ratios);
    m_series[1].points.reserve(lambdas);
}

void SeriesBuilder::add(std::size_t index, double time, const LogReadingText &reading,
                        bool afterGap)
{
    const int q = reading.quantity() == DisplayMode::Lambda ? 1 : 0;
    // A new line after a gap, or where records of the other quantity came between.
    const bool starts = m_lastOf[q] == 0 || m_lastOf[q] != index || (afterGap && index > 0);
    // With ratio records 0 and 1, lambda 2 and ratio 3, the ratio's entry is 2 when index 3
    // arrives, so record 3 starts a line.
    m_series[q].add(time, static_cast<float>(reading.value()), starts);
    m_lastOf[q] = index + 1;
}

std::vector<PlotSeries> SeriesBuilder::finish()
{
    // The series are moved out, so the builder is spent after this call.
    std::vector<PlotSeries> out;
    for (PlotSeries &s : m_series) {
        if (s.points.empty())
            continue;
        summarizeBlocks(s);
        out.push_back(std::move(s));
    }
    return out;
}

std::vector<PlotSeries> plotSeries(const LogContents &log, const LogTimeline &timeline)
{
    // Counted first so that each series reserves its exact size and does not regrow while filling.
    const auto lambdas = static_cast<std::size_t>(
        std::count_if(log.records.begin(), log.records.end(), [](const LogRecord &record) {
            return record.reading.quantity() == DisplayMode::Lambda;
        }));
    SeriesBuilder builder(log.records.size() - lambdas, lambdas);
    std::size_t gap = 0;
    for (std::size_t i = 0; i < log.records.size(); ++i) {
        // One cursor walks the gaps beside the records, which relies on the gaps being in
        // ascending order of `before`.
        const bool afterGap = gap < timeline.gaps.size() && timeline.gaps[gap].before == i;
        if (afterGap)
            ++gap;
        builder.add(i, timeline.times[i], log.records[i].reading, afterGap);
    }
    return builder.finish();
}

void summarizeBlocks(PlotSeries &series)
{
    const LargeVector<PlotPoint> &points = series.points;
    series.blocks.clear();
    series.blocks.reserve(points.size() / PlotSeries::kPlotBlock + 1);
    for (std::size_t i = 0; i < points.size(); i += PlotSeries::kPlotBlock) {
        // The last block may be short: 130 points give blocks of 64, 64 and 2.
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
    // Rounds begin up and end down to block borders: for [10, 200) blocks 1 and 2 are whole, and
    // points 10 to 63 and 192 to 199 are visited singly. A short last block is thus never read
    // from the summary.
    const std::size_t firstWhole = (begin + kBlock - 1) / kBlock;
    const std::size_t endWhole = end / kBlock;
    // No whole block inside, or a summary that does not reach far enough: every point is visited.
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
    const LargeVector<PlotPoint> &points = series.points;
    // The negated test also catches a NaN bound. All cells then stay with `any` false.
    if (points.empty() || !(to > from))
        return;
    const auto byTime = [](const PlotPoint &p, double t) { return p.time() < t; };
    const auto cellOf = [&series, &points](LargeVector<PlotPoint>::const_iterator p) {
        EnvelopeColumn cell;
        cell.any = true;
        cell.firstTime = cell.lastTime = p->time();
        cell.first = cell.last = cell.low = cell.high = p->value;
        cell.startsLine = series.startsLine(static_cast<std::size_t>(p - points.begin()));
        return cell;
    };

    // The first point of each column is found by its time; the column runs to the next one's.
    const double perColumn = (to - from) / m_columns;
    auto begin = std::lower_bound(points.begin(), points.end(), from, byTime);
    if (begin != points.begin())
        m_cells.front() = cellOf(std::prev(begin));
    for (int c = 0; c < m_columns; ++c) {
        // The last column ends at exactly `to`, so rounding in the product cannot shift the span's
        // edge.
        const double end = c + 1 == m_columns ? to : from + (c + 1) * perColumn;
        // A point exactly on a border goes to the later column: with columns of 2 s from 0, the
        // point at 2.0 s falls in column 1.
        const auto stop = std::lower_bound(begin, points.end(), end, byTime);
        if (stop != begin) {
            EnvelopeColumn &cell = m_cells[static_cast<std::size_t>(c) + 1];
            // Also seeds low and high with the first value, as lowHigh() requires.
            cell = cellOf(begin);
            const PlotPoint &last = *std::prev(stop);
            cell.lastTime = last.time();
            cell.last = last.value;
            lowHigh(series, static_cast<std::size_t>(begin - points.begin()),
                    static_cast<std::size_t>(stop - points.begin()), cell.low, cell.high);
        }
        begin = stop;
    }
    if (begin != points.end())
        m_cells.back() = cellOf(begin);
}

} // namespace uego
