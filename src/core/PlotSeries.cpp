#include "PlotSeries.h"

#include <algorithm>
#include <iterator>

namespace uego {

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

} // namespace uego
