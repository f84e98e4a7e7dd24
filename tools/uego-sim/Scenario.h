#pragma once
// What the emulated controller sends, as a function of line time: bursts of bytes sent back
// to back at the line rate, each followed by an optional silence.

#include "DataLogReader.h"
#include "SimOptions.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace uego::sim {

struct Burst
{
    std::vector<std::uint8_t> bytes;
    double silenceAfter = 0.0; // seconds
};

class Scenario
{
public:
    virtual ~Scenario() = default;
    // The next burst, which begins `t` seconds of line time after the start (t never goes
    // back); nothing once the scenario has ended.
    virtual std::optional<Burst> Next(double t) = 0;
};

// A mixture byte and a volts byte.
struct Reading
{
    std::uint8_t mixture = 0;
    std::uint8_t volts = 0;
};

// The reading at line time t; called with t never going back.
using Profile = std::function<Reading(double t)>;

Profile SteadyProfile(std::uint8_t mixture, std::uint8_t volts);
Profile WarmupProfile(double warmupSeconds, Reading after);
// Rich (`low`) to lean (`high`) and back, once per period, starting rich.
Profile SweepProfile(std::uint8_t low, std::uint8_t high, double period, std::uint8_t volts);
// Per period: normal, a fall to `lowVolts`, a hold, a rise, normal again.
Profile SagProfile(Reading normal, std::uint8_t lowVolts, double period);
// A short warm-up, then a drive: cruise, acceleration, full load, overrun, with a sag of the
// supply now and then.
Profile DemoProfile(double warmupSeconds, std::uint32_t seed);

// Faults laid over the frames of a profile.
struct Faults
{
    double badCheckShare = 0.0; // share of frames with a wrong check byte
    double strayShare = 0.0;    // share of frames followed by 1..4 stray bytes (never 0x22)
    double gapEvery = 0.0;      // seconds of frames between silences (0: none)
    double gapSeconds = 0.0;
};

// Frames back to back, one per call, from a profile, with faults.
class FrameScenario : public Scenario
{
public:
    FrameScenario(Profile profile, Faults faults, std::uint32_t seed);
    std::optional<Burst> Next(double t) override;

private:
    Profile m_profile;
    Faults m_faults;
    std::mt19937 m_random;
    double m_nextGap = 0.0;
};

// A data log played at its own pace: each record's frame repeated for the record's time.
class PlaybackScenario : public Scenario
{
public:
    PlaybackScenario(std::vector<PlaybackStep> steps, std::uint8_t volts, bool loop);
    std::optional<Burst> Next(double t) override;

private:
    std::vector<PlaybackStep> m_steps;
    std::uint8_t m_volts = 0;
    bool m_loop = false;
    std::size_t m_index = 0;
    double m_stepEnd = 0.0; // line time at which the current step ends
    bool m_started = false;
};

// The scenario the options ask for. Playback reads its file here; on failure returns
// nothing and sets `error`. `warnings` collects what the user should know (bad log lines).
std::unique_ptr<Scenario> MakeScenario(const SimOptions &options, std::string &error,
                                       std::vector<std::string> &warnings);

} // namespace uego::sim
