#include "DataLogReader.h"

#include "Fuels.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace uego::sim {

namespace {

constexpr int kSecondsPerHalfDay = 12 * 3600;

// Lambda 1 as a mixture byte: petrol's ratio in tenths (147).
const int kStoichiometricByte =
    static_cast<int>(std::lround(stoichiometricRatio(kMixtureScaleFuel) / kMixtureByteScale));

std::optional<std::uint8_t> mixtureOf(const LogReadingText &reading)
{
    int mixture = reading.scaled; // air/fuel ratio x 10
    if (reading.quantity() == DisplayMode::Lambda) // lambda x 100, times lambda 1's byte, rounded
        mixture = (reading.scaled * kStoichiometricByte + 50) / 100;
    if (mixture > 255)
        return std::nullopt;
    // 254 is the warm-up code, which the monitor never logs.
    if (mixture == 254)
        mixture = 253;
    return static_cast<std::uint8_t>(mixture);
}

} // namespace

std::optional<std::uint8_t> mixtureFromReading(std::string_view reading)
{
    const std::optional<LogReadingText> parsed = parseLogReading(reading);
    return parsed ? mixtureOf(*parsed) : std::nullopt;
}

std::optional<TimeOfDay> parseTimeOfDay(std::string_view text)
{
    const std::optional<LogTimeText> parsed = parseLogTime(text);
    if (!parsed)
        return std::nullopt;
    TimeOfDay time;
    time.twelveHour = !parsed->designator.empty();
    time.second = (time.twelveHour ? parsed->hour % 12 : parsed->hour) * 3600 +
                  parsed->minute * 60 + parsed->second;
    return time;
}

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
        // Times on a 12-hour clock count from 12 o'clock, as the pacing compares them.
        const int second =
            record.twelveHour ? record.secondOfDay % kSecondsPerHalfDay : record.secondOfDay;
        log.records.push_back({record.line, {second, record.twelveHour}, *mixture});
    }
    std::sort(log.badLines.begin(), log.badLines.end());
    return log;
}

std::vector<PlaybackStep> schedulePlayback(const std::vector<LogRecord> &records)
{
    // Runs of records with the same time of day.
    struct Group
    {
        std::size_t first = 0;
        std::size_t size = 0;
    };
    std::vector<Group> groups;
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (groups.empty() || records[i].time.second != records[i - 1].time.second)
            groups.push_back({i, 0});
        ++groups.back().size;
    }
    if (groups.empty())
        return {};

    // The usual rate: the median of the whole seconds, those between the first and the last.
    std::vector<std::size_t> whole;
    for (std::size_t g = 1; g + 1 < groups.size(); ++g)
        whole.push_back(groups[g].size);
    std::size_t rate = 0;
    if (!whole.empty()) {
        std::nth_element(whole.begin(), whole.begin() + whole.size() / 2, whole.end());
        rate = whole[whole.size() / 2];
    } else {
        for (const Group &g : groups)
            rate = std::max(rate, g.size);
    }

    std::vector<PlaybackStep> steps;
    steps.reserve(records.size());
    for (std::size_t g = 0; g < groups.size(); ++g) {
        const bool partial = g == 0 || g + 1 == groups.size();
        const std::size_t perSecond = partial ? std::max(groups[g].size, rate) : groups[g].size;
        const double seconds = 1.0 / static_cast<double>(perSecond);

        double silence = 0.0;
        if (g > 0) {
            const TimeOfDay &now = records[groups[g].first].time;
            const TimeOfDay &before = records[groups[g - 1].first].time;
            const int cycle = (now.twelveHour && before.twelveHour) ? 12 * 3600 : 24 * 3600;
            const int delta = ((now.second - before.second) % cycle + cycle) % cycle;
            silence = std::clamp(static_cast<double>(delta) - 1.0, 0.0, kMaxPlaybackGapSeconds);
        }
        for (std::size_t i = 0; i < groups[g].size; ++i) {
            const LogRecord &record = records[groups[g].first + i];
            steps.push_back({record.mixture, seconds, i == 0 ? silence : 0.0});
        }
    }
    return steps;
}

} // namespace uego::sim
