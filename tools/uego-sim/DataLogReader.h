#pragma once
// Playback of a data log the monitor wrote: the core's log reader gives the records, which are
// turned back into the frames they were recorded from and paced as the log was written. One
// decimal is an air/fuel ratio (mixture byte / 10), two decimals are lambda (x 14.7).

#include "DataLog.h"
#include "LogReader.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace uego::sim {

using uego::kLogHeader1;
using uego::kLogHeader2;
// Longest silence played for a stretch of the log without records.
inline constexpr double kMaxPlaybackGapSeconds = 5.0;

// The mixture byte of a reading text ("14.7", "14,7", "1.00", "0,85"), or nothing.
std::optional<std::uint8_t> mixtureFromReading(std::string_view reading);

using CsvField = uego::CsvCell;
inline std::optional<std::vector<CsvField>> splitCsvLine(std::string_view line)
{
    return uego::splitCsvLine(line);
}

struct TimeOfDay
{
    int second = 0;          // since midnight (24-hour clock) or since 12 o'clock (12-hour)
    bool twelveHour = false; // the text carries a morning/afternoon designator
};

// "14:05:09", "2:05:08 PM", "AM 9:05:03", "09.05.03": hour, minute and second with any
// separator, and any designator; or nothing.
std::optional<TimeOfDay> parseTimeOfDay(std::string_view text);

struct LogRecord
{
    int line = 0; // 1-based line number in the file
    TimeOfDay time;
    std::uint8_t mixture = 0;
};

struct DataLog
{
    std::vector<LogRecord> records;
    std::vector<int> badLines; // line numbers of lines that are neither header nor record
};

DataLog parseDataLog(std::string_view text);

// One record as played: its frame for `seconds`, after `silenceBefore` seconds of silence.
struct PlaybackStep
{
    std::uint8_t mixture = 0;
    double seconds = 0.0;
    double silenceBefore = 0.0;
};

// The log's own pace. Records that share a time text share that second equally; the first
// and last second, usually cut short, go at the log's usual rate. A stretch without records
// becomes silence, at most kMaxPlaybackGapSeconds.
std::vector<PlaybackStep> schedulePlayback(const std::vector<LogRecord> &records);

} // namespace uego::sim
