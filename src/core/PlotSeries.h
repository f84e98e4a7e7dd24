#pragma once
// A log's readings as the plot draws them: one series per quantity, and a series reduced to
// one column of pixels at a time (the envelope) whatever the number of its points.

#include "LogReader.h"
#include "LogTimeline.h"
#include "Units.h"

#include <cstddef>
#include <utility>
#include <vector>

namespace uego {

// One quantity's records as the plot draws them.
struct PlotPoint
{
    double time = 0.0;
    float value = 0.0f;
    bool startsLine = false; // after a gap, or after records of the other quantity
};

struct PlotSeries
{
    DisplayMode quantity = DisplayMode::AirFuelRatio;
    std::vector<PlotPoint> points;
    double minimum = 0.0;
    double maximum = 0.0;
    // Lowest and highest value of each block of kPlotBlock points, so that a column over many
    // points is reduced without visiting each.
    static constexpr std::size_t kPlotBlock = 64;
    std::vector<std::pair<float, float>> blocks;
};

// One series for each quantity the log holds, the air/fuel ratio first.
std::vector<PlotSeries> plotSeries(const LogContents &log, const LogTimeline &timeline);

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
