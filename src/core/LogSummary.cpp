/*
 * Boils a run's readings down to a summary and writes it as text. summarizeLog collects the run's
 * facts, tallies its readings by value and hands both to summarizeRun, which works from the tally
 * alone, so another fuel or margin needs no second pass over the records. summaryFields turns the
 * result into named strings in a fixed order, and summaryText joins those into lines.
 */
#include "LogSummary.h"

#include "LogFormat.h"
#include "Mixture.h"
#include "Quantities.h"

#include <algorithm>
#include <cstdio>

namespace uego {

namespace {

// Takes the share as a fraction of one: 0.125 is scaled to 12.5 before it is written.
std::string percentText(double share, const std::string &decimalSymbol)
{
    return fixedPoint(share * 100.0, 1, decimalSymbol) + " %";
}

} // namespace

// Rounds where a reading's text would be cut: 14.68 with one decimal and a comma gives "14,7". The
// number is printed first and its point then replaced, so the symbol may be longer than one
// character.
std::string figureText(double value, int decimals, const std::string &decimalSymbol)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    std::string text = buffer;
    const std::size_t point = text.find('.');
    if (point != std::string::npos)
        text.replace(point, 1, decimalSymbol);
    return text;
}

// Both arrays grow together because add() checks only the size of the counts before it writes to
// either. The index is the scaled reading itself, so 147 needs 148 entries; the new ones are zero,
// and forEach passes over values with a zero count.
void ReadingTally::makeRoom(int quantity, std::size_t scaled)
{
    m_counts[quantity].resize(scaled + 1);
    m_weights[quantity].resize(scaled + 1);
}

ReadingTally tallyReadings(const std::vector<LogRecord> &records, const LogTimeline &timeline)
{
    ReadingTally tally;
    // Stops at the shorter of the two, so a timeline without weights for its records gives an
    // empty tally.
    for (std::size_t i = 0; i < records.size() && i < timeline.weights.size(); ++i)
        tally.add(records[i].reading, timeline.weights[i]);
    return tally;
}

RunFacts runFacts(const LogContents &log, const LogTimeline &timeline, int firstSecondOfDay,
                  int lastSecondOfDay)
{
    RunFacts facts;
    // The count is taken from the log's own figure, not from the size of its records, which a long
    // run does not keep.
    facts.records = log.recordCount;
    facts.skippedLines = log.badLines.size();
    facts.firstSecondOfDay = firstSecondOfDay;
    facts.lastSecondOfDay = lastSecondOfDay;
    facts.format = log.format;
    // The distance between the first and last whole seconds on the axis: a run within a single
    // second lasts 0.
    facts.durationSeconds = timeline.lastSecond - timeline.firstSecond;
    facts.gaps = timeline.gaps.size();
    for (const LogGap &gap : timeline.gaps)
        facts.gapSeconds += gap.seconds;
    return facts;
}

LogSummary summarizeLog(const LogContents &log, const LogTimeline &timeline, FuelChoice fuel,
                        double marginPercent)
{
    // The zeros only keep front() and back() from being called on an empty list.
    const int first = log.records.empty() ? 0 : log.records.front().secondOfDay;
    const int last = log.records.empty() ? 0 : log.records.back().secondOfDay;
    return summarizeRun(runFacts(log, timeline, first, last), tallyReadings(log.records, timeline),
                        fuel, marginPercent);
}

LogSummary summarizeRun(const RunFacts &facts, const ReadingTally &tally, FuelChoice fuel,
                        double marginPercent)
{
    LogSummary summary;
    summary.fuel = fuel;
    summary.marginPercent = marginPercent;
    summary.skippedLines = facts.skippedLines;
    summary.records = facts.records;
    // An empty run still reports its fuel, margin and skipped lines; the time texts stay empty,
    // the quantities unset and the shares 0.
    if (facts.records == 0)
        return summary;

    const auto timeText = [&facts](int second) {
        return formatTimeOfDay({second / 3600, second / 60 % 60, second % 60}, facts.format);
    };
    summary.start = timeText(facts.firstSecondOfDay);
    summary.end = timeText(facts.lastSecondOfDay);
    summary.durationSeconds = facts.durationSeconds;
    summary.gaps = facts.gaps;
    summary.gapSeconds = facts.gapSeconds;

    // A margin of 5 percent makes the band from 0.95 to 1.05 in lambda.
    const double margin = marginPercent / 100.0;
    const double stoichiometric = stoichiometricRatio(fuel);
    double lean = 0.0;
    double rich = 0.0;
    double total = 0.0;
    std::int64_t sums[2] = {0, 0}; // of the readings x10 or x100: exact
    QuantityFigures figures[2];
    tally.forEach([&](const LogReadingText &reading, std::uint32_t count, double weight) {
        const double value = reading.value();
        const bool isLambda = reading.quantity() == DisplayMode::Lambda;
        QuantityFigures &f = figures[isLambda ? 1 : 0];
        // Relies on forEach going upward within a quantity: the first value met is the minimum and
        // the last one the maximum.
        if (f.records == 0)
            f.minimum = value; // the lowest comes first
        f.maximum = value;
        f.records += count;
        sums[isLambda ? 1 : 0] += static_cast<std::int64_t>(reading.scaled) * count;

        // Both quantities are judged as lambda. With a stoichiometric ratio of 14.7, a reading of
        // 15.7 is about 1.068, lean at a margin of 5 percent. Readings inside the band add to the
        // total only.
        const double lambda = isLambda ? value : value / stoichiometric;
        total += weight;
        if (lambda > 1.0 + margin)
            lean += weight;
        else if (lambda < 1.0 - margin)
            rich += weight;
    });
    for (int q = 0; q < 2; ++q) {
        if (figures[q].records == 0)
            continue;
        // Scaled back just once, after the exact sum: 14.7 twice and 15.0 once sum to 444, and 444
        // / 10 / 3 is 14.8.
        figures[q].mean = static_cast<double>(sums[q]) / (q == 0 ? 10.0 : 100.0) /
                          static_cast<double>(figures[q].records);
        (q == 0 ? summary.airFuelRatio : summary.lambda) = figures[q];
    }
    summary.leanShare = total > 0.0 ? lean / total : 0.0;
    summary.richShare = total > 0.0 ? rich / total : 0.0;
    return summary;
}

// Hours are not wrapped at a day: 90061 seconds give "25:01:01".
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
    // The pointer to member lets one function write the minimum, maximum and mean. The mean asks
    // for one decimal more than the readings have, as it usually falls between two of their steps.
    const auto figure = [&](double QuantityFigures::*member, int extraDecimals) {
        std::string text;
        if (summary.airFuelRatio)
            text =
                figureText(*summary.airFuelRatio.*member,
                           decimalsOf(DisplayMode::AirFuelRatio) + extraDecimals, decimalSymbol) +
                (both ? " AFR" : "");
        if (summary.lambda)
            text += (both ? ", " : "") +
                    figureText(*summary.lambda.*member,
                               decimalsOf(DisplayMode::Lambda) + extraDecimals, decimalSymbol) +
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
    fields.emplace_back("fuel", fuelName(summary.fuel, decimalSymbol));
    fields.emplace_back("margin", figureText(summary.marginPercent, 1, decimalSymbol) + " %");
    fields.emplace_back("lean", none ? dash : percentText(summary.leanShare, decimalSymbol));
    fields.emplace_back("rich", none ? dash : percentText(summary.richShare, decimalSymbol));
    fields.emplace_back("skipped lines", std::to_string(summary.skippedLines));
    return fields;
}

std::string summaryText(const LogSummary &summary)
{
    std::string text;
    // Numbers get a point here whatever symbol the log itself uses.
    for (const auto &[name, value] : summaryFields(summary, "."))
        text += name + ": " + value + "\n";
    return text;
}

std::string plotTitle(const std::string &fileName, FuelChoice fuel, double marginPercent,
                      const std::string &decimalSymbol)
{
    return fileName + " \u2014 " + fuelName(fuel, decimalSymbol) + ", margin " +
           figureText(marginPercent, 1, decimalSymbol) + " %";
}

std::string plotTitle(const std::string &fileName, const std::string &comparedFileName,
                      FuelChoice fuel, double marginPercent, const std::string &decimalSymbol)
{
    return plotTitle(fileName + " and " + comparedFileName, fuel, marginPercent, decimalSymbol);
}

} // namespace uego
