#pragma once
// Playback of a data log the monitor wrote: the core's log reader gives the records, and the
// review's time axis their pace; each record is turned back into the frame it was recorded
// from. One decimal is an air/fuel ratio (mixture byte / 10), two decimals are lambda (times
// petrol's ratio).

#include <cstdint>
#include <string_view>
#include <vector>

namespace uego::sim {

// Longest silence played for a stretch of the log without records.
inline constexpr double kMaxPlaybackGapSeconds = 5.0;

struct LogRecord
{
    int line = 0;        // 1-based line number in the file
    int secondOfDay = 0; // 0..86399
    std::uint8_t mixture = 0;
};

struct DataLog
{
    std::vector<LogRecord> records;
    std::vector<int> badLines; // lines that are neither header nor a record of a mixture byte
};

// The log's records, read as the review reads them (UTF-8 text). A reading above what a
// mixture byte holds (25.5, lambda 1.73) makes its line bad; the warm-up code, which the
// monitor never logs, plays as the byte below it (25.3).
DataLog parseDataLog(std::string_view text);

// One record as played: its frame for `seconds`, after `silenceBefore` seconds of silence.
struct PlaybackStep
{
    std::uint8_t mixture = 0;
    double seconds = 0.0;
    double silenceBefore = 0.0;
};

// The log's own pace: each record plays for the part of its second the review's time axis
// gives it, and a stretch without records becomes silence, at most kMaxPlaybackGapSeconds.
std::vector<PlaybackStep> schedulePlayback(const std::vector<LogRecord> &records);

} // namespace uego::sim
