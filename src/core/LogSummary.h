#pragma once
// The summary of a recorded run (times, records, gaps, figures of each quantity, lean and rich
// shares) and its text, as the review window and --summary show it.

#include "Fuels.h"
#include "LogReader.h"
#include "LogTimeline.h"

#include <algorithm>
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
    FuelChoice fuel;
    double marginPercent = 5.0;
    double leanShare = 0.0; // share of the logged time leaner than stoichiometric by the margin
    double richShare = 0.0; // ... and richer
    std::size_t skippedLines = 0;
};

LogSummary summarizeLog(const LogContents &log, const LogTimeline &timeline, FuelChoice fuel,
                        double marginPercent);

// A run's readings counted by value, with the time each value stands for: what the figures,
// the lean and rich shares and the band shares are made from, for any fuel and margin, kept in
// place of the records (a reading has one or two decimals, so a run has few values).
class ReadingTally
{
public:
    void add(const LogReadingText &reading, double weight)
    {
        const int q = reading.quantity() == DisplayMode::Lambda ? 1 : 0;
        const auto scaled = static_cast<std::size_t>(std::max(reading.scaled, 0));
        if (m_counts[q].size() <= scaled)
            makeRoom(q, scaled);
        ++m_counts[q][scaled];
        m_weights[q][scaled] += weight;
    }
    // visit(reading, count, weight) for each value met, the air/fuel ratios first, each
    // quantity from its lowest value up.
    template <class Visit> void forEach(Visit &&visit) const
    {
        for (int q = 0; q < 2; ++q) {
            for (std::size_t scaled = 0; scaled < m_counts[q].size(); ++scaled) {
                if (m_counts[q][scaled] != 0)
                    visit(LogReadingText{static_cast<int>(scaled), q + 1}, m_counts[q][scaled],
                          m_weights[q][scaled]);
            }
        }
    }

private:
    void makeRoom(int quantity, std::size_t scaled);

    std::vector<std::uint32_t> m_counts[2]; // by the reading x10 (air/fuel ratio), x100 (lambda)
    std::vector<double> m_weights[2];
};

ReadingTally tallyReadings(const std::vector<LogRecord> &records, const LogTimeline &timeline);

// What a summary needs of a run besides its readings.
struct RunFacts
{
    std::size_t records = 0;
    std::size_t skippedLines = 0;
    int firstSecondOfDay = 0; // of the first and the last record
    int lastSecondOfDay = 0;
    RegionalSettings format; // the log's own, for its times
    std::int64_t durationSeconds = 0;
    std::size_t gaps = 0;
    std::int64_t gapSeconds = 0;
};

RunFacts runFacts(const LogContents &log, const LogTimeline &timeline, int firstSecondOfDay,
                  int lastSecondOfDay);
LogSummary summarizeRun(const RunFacts &facts, const ReadingTally &tally, FuelChoice fuel,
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
std::string plotTitle(const std::string &fileName, FuelChoice fuel, double marginPercent,
                      const std::string &decimalSymbol);
// The title of a picture of two runs compared: "a.csv and b.csv \u2014 petrol, margin 5.0 %".
std::string plotTitle(const std::string &fileName, const std::string &comparedFileName,
                      FuelChoice fuel, double marginPercent, const std::string &decimalSymbol);

} // namespace uego
