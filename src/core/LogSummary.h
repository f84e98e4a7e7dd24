#pragma once
// The summary of a recorded run (times, records, gaps, figures of each quantity, lean and rich
// shares) and its text, as the review window and --summary show it.

#include "Fuels.h"
#include "LogReader.h"
#include "LogTimeline.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace uego {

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
    Fuel fuel = Fuel::Petrol;
    double marginPercent = 5.0;
    double leanShare = 0.0; // share of the logged time leaner than stoichiometric by the margin
    double richShare = 0.0; // ... and richer
    std::size_t skippedLines = 0;
};

LogSummary summarizeLog(const LogContents &log, const LogTimeline &timeline, Fuel fuel,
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

// A figure with `decimals` places in `decimalSymbol`, not cut as a reading is: "5.0", "14,56".
std::string figureText(double value, int decimals, const std::string &decimalSymbol);

// The title of a picture of a log's plot: the file's name, the fuel the stoichiometric line is
// drawn for and the lean/rich margin, e.g. "run1.txt \u2014 petrol, margin 5.0 %".
std::string plotTitle(const std::string &fileName, Fuel fuel, double marginPercent,
                      const std::string &decimalSymbol);
// The title of a picture of two runs compared: "a.csv and b.csv \u2014 petrol, margin 5.0 %".
std::string plotTitle(const std::string &fileName, const std::string &comparedFileName, Fuel fuel,
                      double marginPercent, const std::string &decimalSymbol);

} // namespace uego
