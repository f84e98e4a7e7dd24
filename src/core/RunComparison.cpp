/*
 * Lays one run over another and measures how each spent its time. Marks are gathered from the
 * records with their times, and alignment turns a pair of starts or marks into one offset that is
 * added to the second run's times. Band shares come from a separate path: weighted readings are
 * converted to lambda, sorted into bands and divided by the total weight.
 */
#include "RunComparison.h"

#include "LogFormat.h"
#include "Mixture.h"

#include <algorithm>

namespace uego {

namespace {

constexpr double kSameTime = 0.001; // seconds: a mark this near is the one the view is on

// The first match wins if a number occurs twice. The pointer leads into the caller's vector and is
// valid only as long as that is unchanged.
const RunMark *findMark(const std::vector<RunMark> &marks, int number)
{
    const auto found = std::find_if(marks.begin(), marks.end(), [number](const RunMark &mark) {
        return mark.number == number;
    });
    return found == marks.end() ? nullptr : &*found;
}

std::string percentOf(double share, const std::string &decimalSymbol)
{
    return fixedPoint(share * 100.0, 1, decimalSymbol) + " %";
}

} // namespace

std::vector<RunMark> runMarks(const std::vector<LogRecord> &records, const LogTimeline &timeline)
{
    std::vector<RunMark> marks;
    // Record i belongs to time i, so the walk ends with the shorter of the two lists. A mark
    // number of 0 or less means no mark.
    for (std::size_t i = 0; i < records.size() && i < timeline.times.size(); ++i) {
        if (records[i].mark > 0)
            marks.push_back({records[i].mark, timeline.times[i]});
    }
    return marks;
}

std::string markLabel(int number)
{
    return "M" + std::to_string(number);
}

std::optional<double> alignmentOffset(const TimeSpan &firstWhole,
                                      const std::vector<RunMark> &firstMarks,
                                      const TimeSpan &secondWhole,
                                      const std::vector<RunMark> &secondMarks,
                                      const RunAlignment &alignment)
{
    if (!alignment.atMarks)
        return firstWhole.from - secondWhole.from;
    const RunMark *first = findMark(firstMarks, alignment.firstMark);
    const RunMark *second = findMark(secondMarks, alignment.secondMark);
    if (first == nullptr || second == nullptr)
        return std::nullopt;
    // With the first run's mark at 12.0 s and the second's at 9.5 s the offset is 2.5, which moves
    // the second run later.
    return first->time - second->time;
}

TimeSpan comparedSpan(const TimeSpan &first, const TimeSpan &second, double offset)
{
    return {std::min(first.from, second.from + offset), std::max(first.to, second.to + offset)};
}

std::optional<double> nextMarkTime(const std::vector<double> &times, double time)
{
    std::optional<double> next;
    for (const double t : times) {
        // The tolerance keeps a step from finding the mark the view already stands on. The list
        // may be unsorted, so the whole of it is searched for the nearest later time.
        if (t > time + kSameTime && (!next || t < *next))
            next = t;
    }
    return next;
}

std::optional<double> previousMarkTime(const std::vector<double> &times, double time)
{
    std::optional<double> previous;
    for (const double t : times) {
        if (t < time - kSameTime && (!previous || t > *previous))
            previous = t;
    }
    return previous;
}

TimeSpan spanCentredOn(const TimeSpan &span, double time, const TimeSpan &whole)
{
    // The shift is measured from the span's middle: 10 to 20 centred on 18 moves by 3.
    return pannedSpan(span, time - (span.from + span.to) / 2, whole);
}

BandShares bandShares(const std::vector<LogRecord> &records, const LogTimeline &timeline,
                      FuelChoice fuel, const MixtureLimits &limits)
{
    return bandShares(tallyReadings(records, timeline), fuel, limits);
}

BandShares bandShares(const ReadingTally &tally, FuelChoice fuel, const MixtureLimits &limits)
{
    const double stoichiometric = stoichiometricRatio(fuel);
    double weights[3] = {0.0, 0.0, 0.0}; // rich, normal, lean
    double total = 0.0;
    tally.forEach([&](const LogReadingText &reading, std::uint32_t, double weight) {
        // The limits are compared as lambda, so an air/fuel ratio is first divided by the fuel's
        // stoichiometric ratio; a ratio equal to it becomes 1.0.
        const double lambda = reading.quantity() == DisplayMode::Lambda
                                  ? reading.value()
                                  : reading.value() / stoichiometric;
        const MixtureBand band = lambdaBand(lambda, limits);
        weights[band == MixtureBand::Rich ? 0 : band == MixtureBand::Normal ? 1 : 2] += weight;
        total += weight;
    });
    // Without any weight, as for an empty run, the shares all stay 0 instead of dividing by zero.
    if (!(total > 0.0))
        return {};
    return {weights[0] / total, weights[1] / total, weights[2] / total};
}

std::string bandSharesText(const BandShares &shares, const std::string &decimalSymbol)
{
    // Each share is formatted on its own, so the figures need not add up to 100: three equal
    // shares read 33.3 % each.
    return "rich " + percentOf(shares.rich, decimalSymbol) + ", normal " +
           percentOf(shares.normal, decimalSymbol) + ", lean " +
           percentOf(shares.lean, decimalSymbol);
}

} // namespace uego
