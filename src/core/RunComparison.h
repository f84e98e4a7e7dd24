#pragma once
// Two recorded runs compared: the second laid over the first, aligned at their starts or at a
// mark chosen in each; each run's marks on the time axis, to step from one to the next; and the
// share of each run's time in each band of the mixture (rich, normal, lean by the gauge's
// limits) for the fuel chosen in the review.

#include "Fuels.h"
#include "LogReader.h"
#include "LogSummary.h"
#include "LogTimeline.h"
#include "MixtureBands.h"
#include "TimeSpan.h"

#include <optional>
#include <string>
#include <vector>

namespace uego {

// A mark of a run ("Mark 3" in its log) and where it lies on the run's own time axis.
struct RunMark
{
    int number = 0;
    double time = 0.0;
    bool operator==(const RunMark &) const = default;
};

// The marks of a run in the order of its records.
std::vector<RunMark> runMarks(const std::vector<LogRecord> &records, const LogTimeline &timeline);

// The mark's label on the plot: "M3".
std::string markLabel(int number);

// How the second run is laid over the first: at their starts, or at the mark of each that
// the numbers name.
struct RunAlignment
{
    bool atMarks = false;
    int firstMark = 0;
    int secondMark = 0;
    bool operator==(const RunAlignment &) const = default;
};

// The seconds added to the second run's times to draw it on the first run's axis: its start
// on the first's start, or its chosen mark on the first's. Nothing when a chosen mark is not in
// its run.
std::optional<double> alignmentOffset(const TimeSpan &firstWhole,
                                      const std::vector<RunMark> &firstMarks,
                                      const TimeSpan &secondWhole,
                                      const std::vector<RunMark> &secondMarks,
                                      const RunAlignment &alignment);

// Both runs on the first run's axis, the second moved by `offset`.
TimeSpan comparedSpan(const TimeSpan &first, const TimeSpan &second, double offset);

// The mark after `time` (by more than a thousandth of a second) and the one before it, among
// `times` in any order; nothing when there is none.
std::optional<double> nextMarkTime(const std::vector<double> &times, double time);
std::optional<double> previousMarkTime(const std::vector<double> &times, double time);
// `span`, as long as it is, centred on `time` as far as `whole` allows.
TimeSpan spanCentredOn(const TimeSpan &span, double time, const TimeSpan &whole);

// The share of a run's time in each band, by its records' weights on the time axis.
struct BandShares
{
    double rich = 0.0;
    double normal = 0.0;
    double lean = 0.0;
};

// Air/fuel ratios are taken as `fuel`'s, lambda as it is; the limits are the gauge's (rich
// 11.5 and lean 15.5 as petrol's air/fuel ratio, held as lambda) unless others are given.
BandShares bandShares(const std::vector<LogRecord> &records, const LogTimeline &timeline,
                      FuelChoice fuel, const MixtureLimits &limits = {});
BandShares bandShares(const ReadingTally &tally, FuelChoice fuel, const MixtureLimits &limits = {});

// "rich 12.5 %, normal 70.0 %, lean 17.5 %".
std::string bandSharesText(const BandShares &shares, const std::string &decimalSymbol);

} // namespace uego
