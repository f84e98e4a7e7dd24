#pragma once
// What the log review shows of a recorded run: each record's place on a time axis, the gaps,
// the run's summary, and the plot's line reduced to one column of pixels at a time.

#include "Fuels.h"
#include "LogReader.h"
#include "Units.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace uego {

inline constexpr int kSecondsPerDay = 24 * 3600;

// Records share whole-second times (10 or 20 a second); on the axis each second's records are
// spread evenly across it. The first and last second of a stretch, cut short by the start, a
// gap or the end, are spread at the log's usual rate: the first ends with its second, the last
// begins with its own. A time that goes back by more than half a day has passed midnight and
// goes on to the right; a smaller step back (a clock set back) goes on from the second after.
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

LogTimeline placeOnTimeline(const std::vector<LogRecord> &records);

struct QuantityFigures
{
    std::size_t records = 0;
    double minimum = 0.0;
    double maximum = 0.0;
    double mean = 0.0;
};

struct LogSummary
{
    std::string start; // time texts as the log writes them; empty without records
    std::string end;
    std::int64_t durationSeconds = 0;
    std::size_t records = 0;
    std::size_t gaps = 0;
    std::int64_t gapSeconds = 0;
    std::optional<QuantityFigures> airFuelRatio;
    std::optional<QuantityFigures> lambda;
    FuelChoice fuel;
    double marginPercent = 5.0;
    double leanShare = 0.0; // share of the logged time leaner than stoichiometric by the margin
    double richShare = 0.0; // ... and richer
    std::size_t skippedLines = 0;
};

LogSummary summarizeLog(const LogContents &log, const LogTimeline &timeline, FuelChoice fuel,
                        double marginPercent);

// "H:MM:SS".
std::string durationText(std::int64_t seconds);

// The summary as named values, in order: start, end, duration, records, gaps, gap time,
// quantity, minimum, maximum, mean, fuel, margin, lean, rich, skipped lines. Numbers use
// `decimalSymbol`.
std::vector<std::pair<std::string, std::string>> summaryFields(const LogSummary &summary,
                                                               const std::string &decimalSymbol);
// One "name: value" a line.
std::string summaryText(const LogSummary &summary);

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

// The span of a value axis for readings from `low` to `high`. A margin of at least a twentieth
// of the readings' range (and never less than 0.1 of an air/fuel ratio or 0.01 of lambda)
// stays free on either side, so that a reading at the minimum or the maximum is drawn clear
// of the frame. The ends lie on half units of the air/fuel ratio (0.05 of lambda); the span
// is at least one unit (0.1 of lambda).
std::pair<double, double> valueAxisSpan(DisplayMode quantity, double low, double high);

// The decimals of every label on a value axis whose labels lie `step` apart: those of the
// quantity's readings (Quantities.h), more only where the step
// is finer, so that all labels of an axis read alike ("0.90", "0.95", "1.00").
int valueLabelDecimals(DisplayMode quantity, double step);

// A label wanted centred on its mark along an axis.
struct AxisLabel
{
    double centre = 0.0;
    double width = 0.0;
};

// Where each label's near edge goes: centred on its mark where it fits within [low, high],
// moved inside where it does not; left out (nothing) where it would come nearer than `gap` to
// the label kept before it.
std::vector<std::optional<double>> placeAxisLabels(const std::vector<AxisLabel> &labels, double low,
                                                   double high, double gap);

// The time span shown, within the whole run [start, end].
struct TimeSpan
{
    double from = 0.0;
    double to = 0.0;
    bool operator==(const TimeSpan &) const = default;
};

inline constexpr double kShortestSpanSeconds = 1.0;

// The whole run: from the first record to the end of the last record's slot.
TimeSpan wholeRunSpan(const LogTimeline &timeline);

// Zoomed by `factor` (< 1 in, > 1 out) about `anchor`, kept within `whole`.
TimeSpan zoomedSpan(const TimeSpan &span, double anchor, double factor, const TimeSpan &whole);
// Moved by `seconds`, kept within `whole`.
TimeSpan pannedSpan(const TimeSpan &span, double seconds, const TimeSpan &whole);
// [from, to] in either order, at least kShortestSpanSeconds, kept within `whole`.
TimeSpan chosenSpan(double from, double to, const TimeSpan &whole);

// Axis marks: the step between them (1, 2, 5, 10, 15, 30 s; 1 .. 30 min; 1, 2, 3, 6, 12 h) for
// at least `minimumStep` seconds, and the marked times within the span.
double timeMarkStep(double minimumStep);
std::vector<double> timeMarks(const TimeSpan &span, double step);

// A time on the axis as the log writes it (the day left out).
std::string timeOnAxisText(double time, const RegionalSettings &format);

// The title of a picture of a log's plot: the file's name, the fuel the stoichiometric line is
// drawn for and the lean/rich margin, e.g. "run1.txt \u2014 petrol, margin 5.0 %".
std::string plotTitle(const std::string &fileName, FuelChoice fuel, double marginPercent,
                      const std::string &decimalSymbol);

} // namespace uego

namespace uego {

// A log read for review: what the plot and the summary are made from.
struct LogReviewData
{
    std::string fileName; // as the messages name it
    LogContents contents;
    LogTimeline timeline;
    std::vector<PlotSeries> series;
    std::string problem;   // why the file cannot be read, or which lines could not
    bool readable = false; // a data log (perhaps with bad lines skipped)
};

// Without `forPlot` the series are left empty (for a summary alone).
LogReviewData reviewLogText(std::string_view text, const std::string &fileName,
                            const std::vector<DesignatorHint> &hints = {}, bool forPlot = true);

} // namespace uego
