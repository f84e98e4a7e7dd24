#pragma once
// A log's readings as the plot draws them: one series per quantity, and a series reduced to
// one column of pixels at a time (the envelope) whatever the number of its points.

#include "LargeVector.h"
#include "LogReader.h"
#include "LogTimeline.h"
#include "Units.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace uego {

// One quantity's records as the plot draws them: eight bytes a record, the time on the axis in
// whole milliseconds (some 49 days from the midnight before the run).
struct PlotPoint
{
    std::uint32_t ms = 0;
    float value = 0.0f;
    double time() const { return ms / 1000.0; }
};

// A time on the axis (seconds) as a point's: whole milliseconds, rounded; never before the
// axis' start nor past its last.
inline std::uint32_t plotMilliseconds(double time)
{
    constexpr double kLast = 4294967295.0;
    return static_cast<std::uint32_t>(std::clamp(time * 1000.0 + 0.5, 0.0, kLast));
}

struct PlotSeries
{
    DisplayMode quantity = DisplayMode::AirFuelRatio;
    LargeVector<PlotPoint> points;
    // The points that begin a line (after a gap, or after records of the other quantity), in
    // order: few, so kept apart from the points.
    std::vector<std::size_t> lineStarts;
    double minimum = 0.0;
    double maximum = 0.0;

    // A point at `time` seconds on the axis, at the end.
    void add(double time, float value, bool startsLine);
    bool startsLine(std::size_t index) const;
    // Lowest and highest value of each block of kPlotBlock points, so that a column over many
    // points is reduced without visiting each.
    static constexpr std::size_t kPlotBlock = 64;
    std::vector<std::pair<float, float>> blocks;
};

// One series for each quantity the log holds, the air/fuel ratio first.
std::vector<PlotSeries> plotSeries(const LogContents &log, const LogTimeline &timeline);

// The series of a run made record by record, in order: what plotSeries does, for a reader
// that keeps no records.
class SeriesBuilder
{
public:
    // Room for the records of each quantity.
    SeriesBuilder(std::size_t ratios, std::size_t lambdas);
    // Record `index` at `time`; `afterGap`: the first record after a gap.
    void add(std::size_t index, double time, const LogReadingText &reading, bool afterGap);
    std::vector<PlotSeries> finish();

private:
    PlotSeries m_series[2];
    std::size_t m_lastOf[2] = {0, 0}; // index + 1 of the last record of each quantity added
};

// The blocks of a series' points (PlotSeries::blocks), made again.
void summarizeBlocks(PlotSeries &series);

// A series over [from, to) reduced to `columns` columns of equal time. Column -1 and
// `columns` hold the last point before and the first point after the span, so that the line
// runs on to the edges.
struct EnvelopeColumn
{
    bool any = false;
    double firstTime = 0.0;
    double lastTime = 0.0;
    float first = 0.0f;
    float last = 0.0f;
    float low = 0.0f;
    float high = 0.0f;
    bool startsLine = false; // the column's first point does not join the previous point
};

class PlotEnvelope
{
public:
    PlotEnvelope(const PlotSeries &series, double from, double to, int columns);
    int columns() const { return m_columns; }
    // -1 .. columns()
    const EnvelopeColumn &column(int index) const
    {
        return m_cells[static_cast<std::size_t>(index + 1)];
    }

private:
    int m_columns = 0;
    std::vector<EnvelopeColumn> m_cells;
};

} // namespace uego
