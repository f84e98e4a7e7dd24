#include "LogSummary.h"

#include "LogFormat.h"
#include "Mixture.h"

#include <algorithm>
#include <cstdio>

namespace uego {

namespace {

std::string percentText(double share, const std::string &decimalSymbol)
{
    return fixedPoint(share * 100.0, 1, decimalSymbol) + " %";
}

} // namespace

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

LogSummary summarizeLog(const LogContents &log, const LogTimeline &timeline, Fuel fuel,
                        double marginPercent)
{
    LogSummary summary;
    summary.fuel = fuel;
    summary.marginPercent = marginPercent;
    summary.skippedLines = log.badLines.size();
    summary.records = log.records.size();
    if (log.records.empty())
        return summary;

    const auto timeText = [&log](const LogRecord &record) {
        return formatTimeOfDay(
            {record.secondOfDay / 3600, record.secondOfDay / 60 % 60, record.secondOfDay % 60},
            log.format);
    };
    summary.start = timeText(log.records.front());
    summary.end = timeText(log.records.back());
    summary.durationSeconds = timeline.lastSecond - timeline.firstSecond;
    summary.gaps = timeline.gaps.size();
    for (const LogGap &gap : timeline.gaps)
        summary.gapSeconds += gap.seconds;

    const double margin = marginPercent / 100.0;
    const double stoichiometric = stoichiometricRatio(fuel);
    double lean = 0.0;
    double rich = 0.0;
    double total = 0.0;
    double sums[2] = {0.0, 0.0};
    QuantityFigures figures[2];
    for (std::size_t i = 0; i < log.records.size(); ++i) {
        const LogReadingText &reading = log.records[i].reading;
        const double value = reading.value();
        const bool isLambda = reading.quantity() == DisplayMode::Lambda;
        QuantityFigures &f = figures[isLambda ? 1 : 0];
        if (f.records == 0) {
            f.minimum = value;
            f.maximum = value;
        }
        f.minimum = std::min(f.minimum, value);
        f.maximum = std::max(f.maximum, value);
        ++f.records;
        sums[isLambda ? 1 : 0] += value;

        const double lambda = isLambda ? value : value / stoichiometric;
        const double weight = timeline.weights[i];
        total += weight;
        if (lambda > 1.0 + margin)
            lean += weight;
        else if (lambda < 1.0 - margin)
            rich += weight;
    }
    for (int q = 0; q < 2; ++q) {
        if (figures[q].records == 0)
            continue;
        figures[q].mean = sums[q] / static_cast<double>(figures[q].records);
        (q == 0 ? summary.airFuelRatio : summary.lambda) = figures[q];
    }
    summary.leanShare = lean / total;
    summary.richShare = rich / total;
    return summary;
}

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
    const auto figure = [&](double QuantityFigures::*member, int extraDecimals) {
        std::string text;
        if (summary.airFuelRatio)
            text = figureText(*summary.airFuelRatio.*member, 1 + extraDecimals, decimalSymbol) +
                   (both ? " AFR" : "");
        if (summary.lambda)
            text += (both ? ", " : "") +
                    figureText(*summary.lambda.*member, 2 + extraDecimals, decimalSymbol) +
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
    fields.emplace_back("fuel", fuelFacts(summary.fuel).name);
    fields.emplace_back("margin", figureText(summary.marginPercent, 1, decimalSymbol) + " %");
    fields.emplace_back("lean", none ? dash : percentText(summary.leanShare, decimalSymbol));
    fields.emplace_back("rich", none ? dash : percentText(summary.richShare, decimalSymbol));
    fields.emplace_back("skipped lines", std::to_string(summary.skippedLines));
    return fields;
}

std::string summaryText(const LogSummary &summary)
{
    std::string text;
    for (const auto &[name, value] : summaryFields(summary, "."))
        text += name + ": " + value + "\n";
    return text;
}

std::string plotTitle(const std::string &fileName, Fuel fuel, double marginPercent,
                      const std::string &decimalSymbol)
{
    return fileName + " \u2014 " + fuelFacts(fuel).name + ", margin " +
           figureText(marginPercent, 1, decimalSymbol) + " %";
}

std::string plotTitle(const std::string &fileName, const std::string &comparedFileName, Fuel fuel,
                      double marginPercent, const std::string &decimalSymbol)
{
    return plotTitle(fileName + " and " + comparedFileName, fuel, marginPercent, decimalSymbol);
}

} // namespace uego
