/*
 * Turns log text into mixture bytes, then into timed playback steps. parseDataLog converts the
 * records the log reader accepts and adds those that fit no byte to the reader's bad lines;
 * schedulePlayback takes the surviving records and gets their durations and gaps from the review's
 * timeline.
 */
#include "DataLogReader.h"

#include "Fuels.h"
#include "LogReader.h"
#include "LogReview.h"
#include "WireProtocol.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace uego::sim {

namespace {

// Lambda 1 as a mixture byte: petrol's ratio in tenths (147).
const int kStoichiometricByte =
    static_cast<int>(std::lround(stoichiometricRatio(kMixtureScaleFuel) / kMixtureByteScale));

std::optional<std::uint8_t> mixtureOf(const LogReadingText &reading)
{
    int mixture = reading.scaled;                  // air/fuel ratio x 10
    // Adding 50 before the integer division rounds to nearest: lambda 0.95 is 95 x 147 = 13965,
    // which gives 140, not 139.
    if (reading.quantity() == DisplayMode::Lambda) // lambda x 100, times lambda 1's byte, rounded
        mixture = (reading.scaled * kStoichiometricByte + 50) / 100;
    // Checked before the cast, where 256 would wrap to 0.
    if (mixture > 255)
        return std::nullopt;
    // The warm-up code, which the monitor never logs, plays as the byte below it.
    if (mixture == kWarmupCode)
        mixture = kWarmupCode - 1;
    return static_cast<std::uint8_t>(mixture);
}

} // namespace

DataLog parseDataLog(std::string_view text)
{
    const LogContents contents = readLog(text);
    DataLog log;
    log.badLines = contents.badLines;
    for (const uego::LogRecord &record : contents.records) {
        const std::optional<std::uint8_t> mixture = mixtureOf(record.reading);
        if (!mixture) {
            log.badLines.push_back(record.line);
            continue;
        }
        log.records.push_back({record.line, record.secondOfDay, *mixture});
    }
    // Rejected mixtures were appended after the reader's own bad lines, so sorting restores file
    // order.
    std::sort(log.badLines.begin(), log.badLines.end());
    return log;
}

std::vector<PlaybackStep> schedulePlayback(const std::vector<LogRecord> &records)
{
    std::vector<uego::LogRecord> timed(records.size());
    for (std::size_t i = 0; i < records.size(); ++i)
        timed[i].secondOfDay = records[i].secondOfDay;
    const LogTimeline timeline = placeOnTimeline(timed);

    std::vector<PlaybackStep> steps(records.size());
    for (std::size_t i = 0; i < records.size(); ++i)
        steps[i] = {records[i].mixture, timeline.weights[i], 0.0};
    // gap.before indexes the record after the gap, so the silence comes ahead of that record's
    // frame.
    for (const LogGap &gap : timeline.gaps)
        steps[gap.before].silenceBefore =
            std::min(static_cast<double>(gap.seconds), kMaxPlaybackGapSeconds);
    return steps;
}

} // namespace uego::sim
