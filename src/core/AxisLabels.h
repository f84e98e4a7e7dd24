#pragma once
// The plot's axes: the span and label decimals of a value axis, where labels go along an axis,
// and the marks and texts of the time axis.

#include "RegionalSettings.h"
#include "TimeSpan.h"
#include "Units.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace uego {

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

// Axis marks: the step between them (1, 2, 5, 10, 15, 30 s; 1 .. 30 min; 1, 2, 3, 6, 12 h) for
// at least `minimumStep` seconds, and the marked times within the span.
double timeMarkStep(double minimumStep);
std::vector<double> timeMarks(const TimeSpan &span, double step);

// A time on the axis as the log writes it (the day left out).
std::string timeOnAxisText(double time, const RegionalSettings &format);

} // namespace uego
