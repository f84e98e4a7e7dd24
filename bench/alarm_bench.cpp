// The lean alarm on recorded drives of real cars. Each drive (a CSV file with the columns
// t_seconds, afr_petrol, rpm and tps) is played through the alarm's logic at its own timing, as
// the monitor in that car would have seen it: every sample is a good frame carrying the
// controller's mixture byte for that air/fuel ratio (held within the controller's range), the
// link watchdog ticks every 250 ms and counts a stretch without samples as no signal, and the
// sample clock looks at the latest reading every 100 ms (50 ms with --fast). The alarm sees
// only the mixture; the throttle and the engine speed tell, from outside, what the car was
// doing when an alarm began:
//
//   on the overrun    throttle closed (under 2 %), engine above 1,500 rpm
//   under load        throttle above 20 %
//   idle or cruise    anything else
//
// and which lean spells mattered: leaner than the default lean limit under load for 1 s or
// more, rung for when the alarm is on within 3 s of the spell's start. Each drive is played at
// the defaults with the rule of this build and with the rule before it (the top of the range
// lean like any other reading, held 0.5 s), so that the cost of the change shows; --variants
// adds the totals of other hold and quiet times.
//
//     alarm-bench [--fast] [--variants] DRIVE.csv|FOLDER ...
#include "DriveTrace.h"
#include "LeanAlarm.h"
#include "LinkWatchdog.h"
#include "LiveReading.h"
#include "MixtureBands.h"
#include "Monitor.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

using uego::AlarmSettings;
using uego::LeanAlarm;
using uego::LiveReading;

namespace fs = std::filesystem;

constexpr double kClosedThrottlePercent = 2.0;
constexpr double kOverrunRpm = 1500.0;
constexpr double kLoadThrottlePercent = 20.0;
constexpr std::int64_t kShortestSpellMs = 1000;
constexpr std::int64_t kRungWithinMs = 3000;
constexpr std::int64_t kPreviousHoldMs = 500;

struct Sample
{
    std::int64_t ms = 0;
    std::uint8_t mixture = 0;
    double rpm = 0.0;
    double tps = 0.0;
};

struct Drive
{
    std::string name;
    std::vector<Sample> samples;
};

enum class Driving
{
    Overrun,
    IdleOrCruise,
    Load,
};

Driving drivingOf(const Sample &sample)
{
    if (sample.tps < kClosedThrottlePercent && sample.rpm > kOverrunRpm)
        return Driving::Overrun;
    if (sample.tps > kLoadThrottlePercent)
        return Driving::Load;
    return Driving::IdleOrCruise;
}

// The drive in `path`, with the time in milliseconds; nothing, after saying why, when it cannot
// be played.
std::optional<Drive> readDrive(const fs::path &path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "alarm-bench: cannot read %s\n", path.string().c_str());
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::string error;
    const std::optional<uego::sim::Drive> drive = uego::sim::parseDrive(text.str(), error);
    if (drive && !drive->hasEngine)
        error = "its first line names no rpm and tps columns";
    else if (drive && drive->samples.size() < 2)
        error = "it holds fewer than two samples";
    if (!error.empty()) {
        std::fprintf(stderr, "alarm-bench: %s: %s\n", path.string().c_str(), error.c_str());
        return std::nullopt;
    }
    if (!drive->badLines.empty())
        std::fprintf(stderr, "alarm-bench: %s: %zu line(s) skipped, the first line %d\n",
                     path.string().c_str(), drive->badLines.size(), drive->badLines.front());

    Drive played;
    played.name = path.filename().string();
    for (const uego::sim::DriveSample &sample : drive->samples)
        played.samples.push_back({std::llround(sample.seconds * 1000.0),
                                  uego::mixtureByteFor(sample.afrPetrol), *sample.rpm,
                                  *sample.tps});
    return played;
}

// What the monitor would have received: every sample a good frame, watched by the link
// watchdog as the monitor watches the line.
class Line
{
public:
    explicit Line(const Drive &drive)
        : m_samples(drive.samples), m_nextTickMs(drive.samples.front().ms + uego::kWatchdogTickMs)
    {
    }

    // The frames up to `nowMs`, then the watchdog's ticks due by then.
    void advance(std::int64_t nowMs)
    {
        while (m_next < m_samples.size() && m_samples[m_next].ms <= nowMs) {
            m_latest = m_next++;
            m_watchdog.reload();
        }
        while (m_nextTickMs <= nowMs) {
            m_watchdog.tick();
            m_nextTickMs += uego::kWatchdogTickMs;
        }
    }

    LiveReading live() const
    {
        LiveReading live;
        live.reading.mixture = m_samples[m_latest].mixture;
        live.linkAlive = m_watchdog.remaining() > 0;
        live.readoutLive = live.linkAlive;
        live.portOpen = true;
        return live;
    }

    const Sample &latest() const { return m_samples[m_latest]; }

private:
    const std::vector<Sample> &m_samples;
    std::size_t m_next = 0;
    std::size_t m_latest = 0;
    uego::LinkWatchdog m_watchdog;
    std::int64_t m_nextTickMs = 0;
};

// A rule as the bench plays it: one look a sample tick; whether the alarm is on after it.
class Rule
{
public:
    virtual ~Rule() = default;
    virtual bool look(const LiveReading &live, std::int64_t nowMs) = 0;
};

class ThisBuildsRule : public Rule
{
public:
    explicit ThisBuildsRule(const AlarmSettings &settings) { m_alarm.setSettings(settings); }
    bool look(const LiveReading &live, std::int64_t nowMs) override
    {
        m_alarm.update(live, nowMs);
        return m_alarm.alarming();
    }

private:
    LeanAlarm m_alarm;
};

// The rule before the fuel cut was told apart: leaner than the limit, the top of the range
// included, for longer than half a second.
class PreviousRule : public Rule
{
public:
    explicit PreviousRule(std::int64_t holdMs = kPreviousHoldMs) : m_holdMs(holdMs) {}
    bool look(const LiveReading &live, std::int64_t nowMs) override
    {
        const bool lean =
            live.counts() && uego::mixtureBand(live.reading.mixture, {}) == uego::MixtureBand::Lean;
        if (!lean) {
            m_since.reset();
            return false;
        }
        if (!m_since)
            m_since = nowMs;
        return nowMs - *m_since > m_holdMs;
    }

private:
    std::int64_t m_holdMs = 0;
    std::optional<std::int64_t> m_since;
};

struct Figures
{
    double hours = 0.0;
    std::array<int, 3> began{}; // by Driving
    int spells = 0;
    int rung = 0;

    Figures &operator+=(const Figures &other)
    {
        hours += other.hours;
        for (std::size_t i = 0; i < began.size(); ++i)
            began[i] += other.began[i];
        spells += other.spells;
        rung += other.rung;
        return *this;
    }
    int beganOn(Driving driving) const { return began[static_cast<std::size_t>(driving)]; }
};

// The starts of the lean spells under load of kShortestSpellMs or more. A spell ends at the
// first sample that is not lean under load, or with the last sample before a gap the watchdog
// would have noticed.
std::vector<std::int64_t> leanSpellsUnderLoad(const Drive &drive)
{
    const std::int64_t gapMs = uego::kWatchdogTickMs * uego::LinkWatchdog::kReload;
    std::vector<std::int64_t> starts;
    std::optional<std::int64_t> start;
    std::int64_t lastMs = 0;
    auto end = [&](std::int64_t endMs) {
        if (start && endMs - *start >= kShortestSpellMs)
            starts.push_back(*start);
        start.reset();
    };
    for (const Sample &sample : drive.samples) {
        if (start && sample.ms - lastMs > gapMs)
            end(lastMs);
        const bool lean = uego::mixtureBand(sample.mixture, {}) == uego::MixtureBand::Lean;
        if (lean && drivingOf(sample) == Driving::Load) {
            if (!start)
                start = sample.ms;
        } else {
            end(sample.ms);
        }
        lastMs = sample.ms;
    }
    end(lastMs);
    return starts;
}

Figures play(const Drive &drive, Rule &rule, int sampleMs)
{
    Figures figures;
    const std::int64_t firstMs = drive.samples.front().ms;
    const std::int64_t lastMs = drive.samples.back().ms;
    figures.hours = static_cast<double>(lastMs - firstMs) / 3.6e6;

    Line line(drive);
    std::vector<std::int64_t> onAt; // the ticks at which the alarm was on
    bool wasOn = false;
    for (std::int64_t t = firstMs; t <= lastMs; t += sampleMs) {
        line.advance(t);
        const bool on = rule.look(line.live(), t);
        if (on && !wasOn)
            ++figures.began[static_cast<std::size_t>(drivingOf(line.latest()))];
        if (on)
            onAt.push_back(t);
        wasOn = on;
    }

    for (const std::int64_t start : leanSpellsUnderLoad(drive)) {
        ++figures.spells;
        const auto at = std::lower_bound(onAt.begin(), onAt.end(), start);
        if (at != onAt.end() && *at <= start + kRungWithinMs)
            ++figures.rung;
    }
    return figures;
}

std::string percent(int part, int whole)
{
    if (whole == 0)
        return "-";
    return std::to_string(static_cast<int>(std::lround(100.0 * part / whole))) + " %";
}

void printRow(const char *drive, const char *rule, const Figures &f)
{
    const std::string rung = std::to_string(f.rung) + " of " + std::to_string(f.spells);
    std::printf("%-36s %6.2f  %-22s %8d %12d %6d   %-9s\n", drive, f.hours, rule,
                f.beganOn(Driving::Overrun), f.beganOn(Driving::IdleOrCruise),
                f.beganOn(Driving::Load), rung.c_str());
}

std::string seconds(std::int64_t ms)
{
    std::ostringstream text;
    text << static_cast<double>(ms) / 1000.0 << " s";
    return text.str();
}

} // namespace

int main(int argc, char **argv)
{
    int sampleMs = uego::sampleIntervalMs(0);
    bool variants = false;
    std::vector<fs::path> files;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--fast") {
            sampleMs = uego::sampleIntervalMs(1);
        } else if (arg == "--variants") {
            variants = true;
        } else if (arg.starts_with("--")) {
            std::fprintf(stderr, "usage: alarm-bench [--fast] [--variants] DRIVE.csv|FOLDER ...\n");
            return 2;
        } else if (fs::is_directory(fs::path(arg))) {
            std::vector<fs::path> found;
            for (const fs::directory_entry &entry : fs::directory_iterator(fs::path(arg))) {
                if (entry.is_regular_file() && entry.path().extension() == ".csv")
                    found.push_back(entry.path());
            }
            std::sort(found.begin(), found.end());
            files.insert(files.end(), found.begin(), found.end());
        } else if (fs::exists(fs::path(arg))) {
            files.emplace_back(arg);
        } else {
            std::fprintf(stderr, "alarm-bench: %s: no such file or folder\n", argv[i]);
            return 1;
        }
    }
    if (files.empty()) {
        std::fprintf(stderr, "alarm-bench: no drives (*.csv) given\n");
        return 1;
    }

    std::vector<Drive> drives;
    for (const fs::path &path : files) {
        std::optional<Drive> drive = readDrive(path);
        if (!drive)
            return 1;
        drives.push_back(std::move(*drive));
    }

    const AlarmSettings defaults = [] {
        AlarmSettings settings;
        settings.enabled = true;
        return settings;
    }();
    std::printf("Lean alarm on recorded drives, each at its own timing, sampled every %d ms.\n"
                "Alarms begun on the overrun (throttle under 2 %%, above 1,500 rpm), at idle or "
                "cruise, under load (throttle above 20 %%);\n"
                "lean spells under load of 1 s or more, and how many the alarm was on for "
                "within 3 s of their start.\n"
                "Now: this build's defaults (lean limit %s, hold %s, quiet %s after a fuel "
                "cut). Before: the top of the range lean, hold 0.5 s.\n\n",
                sampleMs, uego::limitText(defaults.limits.leanLambda, {}, ".").c_str(),
                seconds(defaults.holdMs).c_str(), seconds(defaults.fuelCutQuietMs).c_str());
    std::printf("%-36s %6s  %-22s %8s %12s %6s   %s\n", "drive", "hours", "rule", "overrun",
                "idle/cruise", "load", "spells rung");

    Figures before, now;
    for (const Drive &drive : drives) {
        PreviousRule previous;
        ThisBuildsRule current(defaults);
        const Figures b = play(drive, previous, sampleMs);
        const Figures n = play(drive, current, sampleMs);
        printRow(drive.name.c_str(), "before", b);
        printRow("", "now", n);
        before += b;
        now += n;
    }
    if (drives.size() > 1) {
        printRow("all drives", "before", before);
        printRow("", "now", now);
    }
    const int overrunBefore = before.beganOn(Driving::Overrun);
    const int overrunNow = now.beganOn(Driving::Overrun);
    std::printf("\noverrun alarms now: %d of the %d before (%s), %.1f an hour (before %.1f); "
                "lean spells under load rung: %d of %d (%s)\n",
                overrunNow, overrunBefore, percent(overrunNow, overrunBefore).c_str(),
                overrunNow / now.hours, overrunBefore / before.hours, now.rung, now.spells,
                percent(now.rung, now.spells).c_str());

    if (variants) {
        std::printf("\nAll drives, other hold and quiet times (lean limit %s):\n",
                    uego::limitText(defaults.limits.leanLambda, {}, ".").c_str());
        std::printf("%-40s %8s %12s %6s   %s\n", "rule", "overrun", "idle/cruise", "load",
                    "spells rung");
        auto printTotal = [&drives, sampleMs](const std::string &name, auto makeRule) {
            Figures total;
            for (const Drive &drive : drives) {
                auto rule = makeRule();
                total += play(drive, *rule, sampleMs);
            }
            const std::string rung =
                std::to_string(total.rung) + " of " + std::to_string(total.spells);
            std::printf("%-40s %8d %12d %6d   %s\n", name.c_str(), total.beganOn(Driving::Overrun),
                        total.beganOn(Driving::IdleOrCruise), total.beganOn(Driving::Load),
                        rung.c_str());
        };
        const std::int64_t holds[] = {500, 700, 800, 900, 1000, 1200, 1500};
        for (const std::int64_t holdMs : holds) {
            printTotal("top of the range lean, hold " + seconds(holdMs),
                       [holdMs] { return std::make_unique<PreviousRule>(holdMs); });
        }
        for (const std::int64_t quietMs : {0, 2000}) {
            for (const std::int64_t holdMs : holds) {
                AlarmSettings settings = defaults;
                settings.holdMs = holdMs;
                settings.fuelCutQuietMs = quietMs;
                printTotal("fuel cut, hold " + seconds(holdMs) + ", quiet " + seconds(quietMs),
                           [settings] { return std::make_unique<ThisBuildsRule>(settings); });
            }
        }
    }
    return 0;
}
