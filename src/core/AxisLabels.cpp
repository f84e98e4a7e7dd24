/*
 * Does the arithmetic of the plot's axes: it rounds a value range out to tidy ends, picks label
 * decimals, fits labels along an axis and finds round times to mark. The functions share no state
 * and draw nothing. timeMarks takes a step such as timeMarkStep gives, and timeOnAxisText writes a
 * single time.
 */
#include "AxisLabels.h"

#include "LogFormat.h"
#include "Quantities.h"

#include <algorithm>
#include <cmath>

namespace uego {

std::pair<double, double> valueAxisSpan(DisplayMode quantity, double low, double high)
{
    const double unit = quantity == DisplayMode::Lambda ? 0.1 : 1.0; // the narrowest span
    const double grain = unit / 2;                                   // the ends lie on it
    const double margin = std::max((high - low) / 20, grain / 5);
    // Whole grains, with a little slack against rounding errors of the division.
    double bottom = std::floor((low - margin) / grain + 1e-6);
    double top = std::ceil((high + margin) / grain - 1e-6);
    // Readings all at an air/fuel ratio of 14.7 give grains 29 to 30 of 0.5; `from` is then
    // round(28.4) = 28, so the axis runs from 14.0 to 15.0.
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
    const int readings = decimalsOf(quantity);
    // A step of 0.05 gives 2 decimals; the 1e-9 keeps 0.1 at 1 should the logarithm come out a
    // hair high.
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
        // The lower bound is applied last, so a label wider than the axis starts at `low`.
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

double timeMarkStep(double minimumStep)
{
    static constexpr double kSteps[] = {1,   2,   5,    10,   15,   30,    60,    120,   300,
                                        600, 900, 1800, 3600, 7200, 10800, 21600, 43200, 86400};
    for (double step : kSteps) {
        if (step >= minimumStep)
            return step;
    }
    // Above a day, whole days: 100000 s becomes 172800.
    return std::ceil(minimumStep / 86400) * 86400;
}

std::vector<double> timeMarks(const TimeSpan &span, double step)
{
    std::vector<double> marks;
    // Written as negations so that NaN also yields no marks.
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
    // The second remainder brings times before zero into the day: -1 becomes its last second.
    const int second =
        static_cast<int>(((whole % kSecondsPerDay) + kSecondsPerDay) % kSecondsPerDay);
    return formatTimeOfDay({second / 3600, second / 60 % 60, second % 60}, format);
}

} // namespace uego
