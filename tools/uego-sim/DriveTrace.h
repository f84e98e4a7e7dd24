#pragma once
// A recorded drive, as an engine's own datalog keeps it: a header line naming the columns, then
// one sample a line, comma-separated, with at least the time (t_seconds, from the drive's
// start) and the air/fuel ratio on the petrol scale (afr_petrol); the engine speed (rpm) and
// the throttle position in percent (tps) where the log has them. Other columns are left alone.
// The emulator plays the mixture to the monitor at the drive's own timing; the alarm's
// benchmark also reads what the car was doing.

#include "DataLogReader.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace uego::sim {

// A pause in a drive's times longer than this is a stretch without the controller: silence.
inline constexpr double kDriveGapSeconds = 1.0;

struct DriveSample
{
    double seconds = 0.0;
    double afrPetrol = 0.0;
    std::optional<double> rpm; // when the drive has these columns
    std::optional<double> tps;
};

struct Drive
{
    std::vector<DriveSample> samples; // in time order
    std::vector<int> badLines; // 1-based: wrong number of fields, not numbers, time going back
    bool hasEngine = false;    // rpm and tps are there
};

// The drive in `text`; nothing, with `error` set, when its header has no t_seconds or
// afr_petrol column.
std::optional<Drive> parseDrive(std::string_view text, std::string &error);

// The drive's own pace: each sample's mixture byte (mixtureByteFor) until the next sample; the
// sample before a pause of more than kDriveGapSeconds plays as long as the drive's usual step
// (its median), and the rest of the pause is silence, at most kMaxPlaybackGapSeconds.
std::vector<PlaybackStep> scheduleDrive(const std::vector<DriveSample> &samples);

} // namespace uego::sim
