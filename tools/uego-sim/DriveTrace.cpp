/*
 * Reads a comma-separated drive into samples and turns these into playback steps. parseDrive finds
 * its columns by header name, so their order is free, and sets aside a bad line by number while it
 * reads on; only an unusable header fails the whole drive. scheduleDrive relies on the time order
 * parseDrive enforces, since it takes differences between neighbouring samples.
 */
#include "DriveTrace.h"

#include "MixtureBands.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace uego::sim {

namespace {

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && (text.back() == '\r' || text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    return text;
}

// Empty fields are kept, so "1,,3" gives three and a trailing comma adds an empty last one; the
// field count check in parseDrive depends on this.
std::vector<std::string_view> fieldsOf(std::string_view line)
{
    std::vector<std::string_view> fields;
    for (;;) {
        const std::size_t comma = line.find(',');
        fields.push_back(trimmed(line.substr(0, comma)));
        if (comma == std::string_view::npos)
            return fields;
        line.remove_prefix(comma + 1);
    }
}

std::optional<double> numberOf(std::string_view text)
{
    double value = 0.0;
    const char *end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The whole field has to be the number: "12x" parses as 12 but stops short of the end.
    // from_chars also accepts "inf" and "nan", which would upset the time comparisons and the
    // median.
    if (ec != std::errc() || ptr != end || text.empty() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace

std::optional<Drive> parseDrive(std::string_view text, std::string &error)
{
    std::vector<std::string_view> lines;
    for (std::size_t at = 0; at < text.size();) {
        // Without a final newline, find gives npos and min cuts the line at the end of the text.
        // Blank lines keep their entry, so an index plus one is still the line number.
        const std::size_t end = std::min(text.find('\n', at), text.size());
        lines.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    if (lines.empty()) {
        error = "it is empty";
        return std::nullopt;
    }
    const std::vector<std::string_view> header = fieldsOf(lines.front());
    auto column = [&header](std::string_view name) -> std::optional<std::size_t> {
        const auto at = std::find(header.begin(), header.end(), name);
        if (at == header.end())
            return std::nullopt;
        return static_cast<std::size_t>(at - header.begin());
    };
    const auto time = column("t_seconds");
    const auto afr = column("afr_petrol");
    if (!time || !afr) {
        error = "its first line names no t_seconds and afr_petrol columns";
        return std::nullopt;
    }
    const auto rpm = column("rpm");
    const auto tps = column("tps");

    Drive drive;
    drive.hasEngine = rpm && tps;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const int lineNumber = static_cast<int>(i) + 1;
        if (trimmed(lines[i]).empty())
            continue;
        const std::vector<std::string_view> fields = fieldsOf(lines[i]);
        // Equal counts also make the header's column indexes valid for this line's fields.
        if (fields.size() != header.size()) {
            drive.badLines.push_back(lineNumber);
            continue;
        }
        DriveSample sample;
        const auto seconds = numberOf(fields[*time]);
        const auto ratio = numberOf(fields[*afr]);
        if (drive.hasEngine) {
            sample.rpm = numberOf(fields[*rpm]);
            sample.tps = numberOf(fields[*tps]);
        }
        // Compared with the last accepted sample, not the line above, so a rejected line doesn't
        // move the clock. Equal times pass and give a step of 0 seconds.
        const bool timeGoesBack =
            seconds && !drive.samples.empty() && *seconds < drive.samples.back().seconds;
        if (!seconds || !ratio || timeGoesBack ||
            (drive.hasEngine && (!sample.rpm || !sample.tps))) {
            drive.badLines.push_back(lineNumber);
            continue;
        }
        sample.seconds = *seconds;
        sample.afrPetrol = *ratio;
        drive.samples.push_back(sample);
    }
    return drive;
}

std::vector<PlaybackStep> scheduleDrive(const std::vector<DriveSample> &samples)
{
    std::vector<double> intervals;
    for (std::size_t i = 1; i < samples.size(); ++i)
        intervals.push_back(samples[i].seconds - samples[i - 1].seconds);
    // Stands in when there are fewer than two samples and so no interval to take a median from.
    double usual = 0.1;
    if (!intervals.empty()) {
        // Puts only the middle element in place and leaves the rest in no useful order, so the
        // loop below works from the samples again. An even count takes the upper of the two middle
        // values.
        std::nth_element(intervals.begin(), intervals.begin() + intervals.size() / 2,
                         intervals.end());
        usual = intervals[intervals.size() / 2];
    }

    std::vector<PlaybackStep> steps;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        PlaybackStep step{mixtureByteFor(samples[i].afrPetrol), usual, 0.0};
        if (i + 1 < samples.size()) {
            const double until = samples[i + 1].seconds - samples[i].seconds;
            if (until <= kDriveGapSeconds)
                step.seconds = until;
        }
        if (i > 0) {
            const double pause = samples[i].seconds - samples[i - 1].seconds;
            // With a usual step of 0.1, a pause of 3.0 leaves 2.9 of silence and one of 8.0 is cut
            // from 7.9 to 5.0. The lower bound matters when long pauses are themselves usual: a
            // median of 3.0 and a pause of 2.0 would give -1.0.
            if (pause > kDriveGapSeconds)
                step.silenceBefore = std::clamp(pause - usual, 0.0, kMaxPlaybackGapSeconds);
        }
        steps.push_back(step);
    }
    return steps;
}

} // namespace uego::sim
