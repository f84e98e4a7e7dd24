#pragma once
// What the emulated controller sends, as a function of line time: bursts of bytes sent back
// to back at the line rate, each followed by an optional silence.

#include "DataLogReader.h"
#include "SimOptions.h"
#include "WireProtocol.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace uego::sim {

// One byte on a 9600-baud 8N1 line: start bit, eight data bits, stop bit.
inline constexpr double kByteSeconds = 10.0 / 9600.0;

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
    virtual std::optional<Burst> next(double t) = 0;
    // The user's signal (SIGUSR1) came: a scenario with a second part goes on to it. False
    // for one that has none.
    virtual bool signalled() { return false; }
};

// A mixture byte and a volts byte.
struct Reading
{
    std::uint8_t mixture = 0;
    std::uint8_t volts = 0;
};

// The reading at line time t; called with t never going back.
using Profile = std::function<Reading(double t)>;

Profile steadyProfile(std::uint8_t mixture, std::uint8_t volts);
Profile warmupProfile(double warmupSeconds, Reading after);
// Rich (`low`) to lean (`high`) and back, once per period, starting rich.
Profile sweepProfile(std::uint8_t low, std::uint8_t high, double period, std::uint8_t volts);
// Per period: normal, a fall to `lowVolts`, a hold, a rise, normal again.
Profile sagProfile(Reading normal, std::uint8_t lowVolts, double period);
// A short warm-up, then a drive: cruise, acceleration, full load, overrun, with a sag of the
// supply now and then.
Profile demoProfile(double warmupSeconds, std::uint32_t seed);

// Faults laid over the frames of a profile.
struct Faults
{
    double badCheckShare = 0.0; // share of frames with a wrong check byte
    double strayShare = 0.0;    // share of frames followed by 1..4 stray bytes (never a sync)
    double gapEvery = 0.0;      // seconds of frames between silences (0: none)
    double gapSeconds = 0.0;
};

// Frames back to back, one per call, from a profile, with faults.
class FrameScenario : public Scenario
{
public:
    FrameScenario(Profile profile, Faults faults, std::uint32_t seed);
    std::optional<Burst> next(double t) override;
    // The profile the frames follow once signalled.
    void setSignalledProfile(Profile profile) { m_signalledProfile = std::move(profile); }
    bool signalled() override;

private:
    Profile m_profile;
    Profile m_signalledProfile;
    Faults m_faults;
    std::mt19937 m_random;
    double m_nextGap = 0.0;
};

// Frames of one reading; every `every` seconds one of them is cut short after its first,
// second or third byte in turn, and `silence` seconds of silence follow. The cut frames begin
// 22 9F 1F, a frame of 15.9 and 1.9 V: a receiver that repeats the last byte read into the
// silence finds a passing check after the second and the third byte (22 9F 9F 9F,
// 22 9F 1F 1F), so a reading of 15.9 tells that a cut frame got through.
class CutShortScenario : public Scenario
{
public:
    CutShortScenario(Reading reading, double every, double silence);
    std::optional<Burst> next(double t) override;

    static constexpr std::array<std::uint8_t, 3> kCutFrame = {kSyncByte, 0x9F, 0x1F};

private:
    Reading m_reading;
    double m_every = 0.0;
    double m_silence = 0.0;
    double m_nextCut = 0.0;
    unsigned m_cuts = 0;
};

// Frames of one reading; every `every` seconds one stray byte, a sync and 0x55 in turn, as a
// spark's glitch makes on the line, and then `silence` seconds of silence, as when the
// controller pauses. A receiver that waits for the rest of a frame behind a stray byte waits
// out the whole silence.
class StrayPauseScenario : public Scenario
{
public:
    StrayPauseScenario(Reading reading, double every, double silence);
    std::optional<Burst> next(double t) override;

    static constexpr std::array<std::uint8_t, 2> kStrayBytes = {kSyncByte, 0x55};

private:
    Reading m_reading;
    double m_every = 0.0;
    double m_silence = 0.0;
    double m_nextStray = 0.0;
    unsigned m_strays = 0;
};

// The bytes a 9600-baud 8N1 receiver makes of a controller sending frames at another rate:
// the receiver takes the line low as a start bit, samples eight data bits and the stop bit in
// the middle of its own bit times, and delivers the byte even with a framing error, as a
// serial port with parity checks off does. The controller's clock is off by `clockError`
// (0.002: 0.2 % fast), as real oscillators are.
class MisreadLine
{
public:
    MisreadLine(std::array<std::uint8_t, 4> frame, int baud, double clockError);
    // The next byte received, whose start bit comes before line time `until`, and the line
    // time at which its stop bit was sampled; nothing when no start bit comes before then (the
    // receiver may see only glitches far shorter than its bits).
    std::optional<std::pair<std::uint8_t, double>> nextByte(double until);

private:
    bool level(double t) const; // the line at time t: true for high (idle, mark)

    std::array<std::uint8_t, 4> m_frame;
    double m_bitSeconds = 0.0; // the controller's
    double m_ready = 0.0;      // the receiver hunts for the next start bit from here
};

// Changes the check of every frame in `bytes` that would pass it, from any byte on (a sync
// and the third byte behind it), into a byte that is neither the check nor a sync.
void spoilGoodFrames(std::vector<std::uint8_t> &bytes);

// A line that carries only garbage: a MisreadLine, paced like the 9600-baud line it arrives
// on, with any byte that would complete a frame passing the check changed, so that no
// receiver, starting at any byte, ever finds a good frame in it.
class NoiseScenario : public Scenario
{
public:
    NoiseScenario(Reading reading, int baud, std::uint32_t seed);
    std::optional<Burst> next(double t) override;

private:
    MisreadLine m_line;
    std::optional<std::pair<std::uint8_t, double>> m_next; // received but not yet due
    std::vector<std::uint8_t> m_held; // the last three bytes, whose frames are not yet seen
};

// Frames of one reading; every `every` seconds the controller is switched off mid-frame
// (after the frame's second, third or first byte in turn), stays silent for `off` seconds and
// comes back, sending the warm-up code for `warmup` seconds before its readings.
class SwitchOffScenario : public Scenario
{
public:
    SwitchOffScenario(Reading reading, double every, double off, double warmup);
    std::optional<Burst> next(double t) override;

private:
    Reading m_reading;
    double m_every = 0.0;
    double m_off = 0.0;
    double m_warmup = 0.0;
    double m_onAt = 0.0; // line time of the last switch-on
    double m_nextOff = 0.0;
    unsigned m_offs = 0;
};

// A data log played at its own pace: each record's frame repeated for the record's time.
class PlaybackScenario : public Scenario
{
public:
    PlaybackScenario(std::vector<PlaybackStep> steps, std::uint8_t volts, bool loop);
    std::optional<Burst> next(double t) override;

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
std::unique_ptr<Scenario> makeScenario(const SimOptions &options, std::string &error,
                                       std::vector<std::string> &warnings);

} // namespace uego::sim
