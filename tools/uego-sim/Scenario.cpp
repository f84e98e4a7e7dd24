/*
 * Builds the byte stream of an emulated controller, burst by burst. makeScenario turns the options
 * into one scenario object, whose next(t) is then called with the line time at which the new burst
 * starts. Most scenarios get a Reading, frame it with makeFrame, and then send it whole, cut it
 * short or add faults. Their deadlines are kept as line times and moved on from t, so t must not
 * go back. Random choices come from generators seeded by the options, so the same seed and the
 * same sequence of t give the same bytes.
 */
#include "Scenario.h"

#include "DriveTrace.h"
#include "WireProtocol.h"
#include "platform/LocalText.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <numbers>
#include <sstream>

namespace uego::sim {

namespace {

constexpr std::uint8_t kDefaultMixture = 147; // 14.7
constexpr std::uint8_t kDefaultVolts = 220;   // 13.8 V
// Four bytes of ten bits at 9600 baud: 40 / 9600, about 4.17 ms.
constexpr double kFrameSeconds = 4 * kByteSeconds;

// Clamps before the cast, because converting a double outside the byte's range is undefined.
// Halves round away from zero: 146.5 gives 147.
std::uint8_t toByte(double value)
{
    return static_cast<std::uint8_t>(std::clamp(std::round(value), 0.0, 255.0));
}

// Line time t into a phase 0..1 of a cycle of `period` seconds.
double cyclePhase(double t, double period)
{
    // fmod keeps the sign of t, so a negative remainder is moved up by one cycle. With a period of
    // 20, t = 25 gives 0.25 and t = -5 gives 0.75. The period must be above zero.
    const double phase = std::fmod(t, period) / period;
    return phase < 0 ? phase + 1 : phase;
}

// The moving state behind demoProfile: a mixture that drifts towards a target, redrawn at each
// phase end, and a supply voltage with its own timetable of sags. Both draw from one generator, so
// adding or reordering draws changes the whole drive for a given seed.
struct DemoState
{
    DemoState(double warmupSeconds, std::uint32_t seed) : warmup(warmupSeconds), random(seed)
    {
        // The first phase ends with the warm-up, so the first reading after it draws a real
        // driving phase.
        phaseEnd = warmupSeconds;
        nextSag = warmupSeconds + 8.0;
    }

    double uniform(double lo, double hi)
    {
        return std::uniform_real_distribution<double>(lo, hi)(random);
    }

    // A new stretch of driving: its mixture target and how long it lasts.
    void pickPhase(double t)
    {
        // The limits are cumulative, so the shares are 45, 25, 10 and 20 %: a draw of 0.75 means
        // full load. Targets are in tenths, 143 being 14.3.
        const double pick = uniform(0, 1);
        if (pick < 0.45) { // cruise
            target = uniform(143, 152);
            phaseEnd = t + uniform(3, 7);
        } else if (pick < 0.70) { // acceleration
            target = uniform(122, 130);
            phaseEnd = t + uniform(1.5, 3);
        } else if (pick < 0.80) { // full load
            target = uniform(113, 119);
            phaseEnd = t + uniform(1, 2.5);
        } else {                        // overrun
            target = uniform(162, 178); // lean, but on the graph
            phaseEnd = t + uniform(1, 2.5);
        }
    }

    double supplyVolts(double t)
    {
        // Rises in a straight line from 12.6 to 13.9 V, where the running voltage below takes over
        // without a jump; halfway through it is 13.25 V.
        if (t < warmup) // the engine has just started: the charge comes up
            return 12.6 + 1.3 * (warmup > 0 ? t / warmup : 1.0);
        double volts = 13.9 + 0.05 * std::sin(2 * std::numbers::pi * t / 3.1);
        // Sags start at least 18 s apart and last 3.5 s, so one is over before the next replaces
        // sagStart and sagDepth.
        if (t >= nextSag) {
            sagStart = t;
            sagDepth = uniform(11.2, 11.7);
            nextSag = t + uniform(18, 30);
        }
        // Falls for 0.4 s, holds until 2.0 s and recovers until 3.5 s; later values of s match no
        // branch and leave volts alone. With a depth of 11.5 and a normal 13.9 V, s = 2.75 is
        // halfway back, at 12.7 V.
        if (sagStart >= 0) {
            const double s = t - sagStart;
            if (s < 0.4)
                volts += (sagDepth - volts) * (s / 0.4);
            else if (s < 2.0)
                volts = sagDepth;
            else if (s < 3.5)
                volts = sagDepth + (volts - sagDepth) * ((s - 2.0) / 1.5);
        }
        return volts;
    }

    Reading at(double t)
    {
        // lastT moves on during the warm-up too, so the first driving frame sees a short dt and
        // not the whole warm-up as one step.
        const double dt = std::max(0.0, t - lastT);
        lastT = t;
        // Worked out before the warm-up test because the warm-up frames carry the rising voltage
        // as well.
        const std::uint8_t volts = voltsByteFor(supplyVolts(t));
        if (t < warmup)
            return {kWarmupCode, volts};
        if (t >= phaseEnd)
            pickPhase(t);
        // Exponential approach with a time constant of 0.35 s. Using dt makes the curve
        // independent of how often it is called: from 147 towards 125, 0.35 s covers 63 % of the
        // way, to about 133, in one step or in many.
        mixture += (target - mixture) * (1.0 - std::exp(-dt / 0.35));
        const double ripple = 1.5 * std::sin(2 * std::numbers::pi * t / 0.83) +
                              1.0 * std::sin(2 * std::numbers::pi * t / 2.9);
        // Targets lie within 113..178 and the ripple within 2.5 either way, so the limits are a
        // backstop. They also keep a driving reading away from the warm-up code, 254.
        const double shown = std::clamp(mixture + ripple, 100.0, 230.0);
        return {toByte(shown), volts};
    }

    double warmup = 0.0;
    std::mt19937 random;
    double lastT = 0.0;
    double mixture = kDefaultMixture;
    double target = kDefaultMixture;
    double phaseEnd = 0.0;
    double nextSag = 0.0;
    // Negative until the first sag has started.
    double sagStart = -1.0;
    double sagDepth = 11.5;
};

} // namespace

Profile steadyProfile(std::uint8_t mixture, std::uint8_t volts)
{
    return [=](double) { return Reading{mixture, volts}; };
}

Profile warmupProfile(double warmupSeconds, Reading after)
{
    // The volts are those of the later reading from the start; just the mixture byte is replaced
    // by the code.
    return [=](double t) { return t < warmupSeconds ? Reading{kWarmupCode, after.volts} : after; };
}

Profile sweepProfile(std::uint8_t low, std::uint8_t high, double period, std::uint8_t volts)
{
    return [=](double t) {
        const double phase = cyclePhase(t, period);
        // Folds the phase into a triangle, 0 to 1 and back to 0. From 100 to 200 with a period of
        // 20 s, t = 5 gives 150, t = 10 gives 200 and t = 15 gives 150 again.
        const double x = phase < 0.5 ? 2 * phase : 2 - 2 * phase;
        return Reading{toByte(low + (high - low) * x), volts};
    };
}

Profile sagProfile(Reading normal, std::uint8_t lowVolts, double period)
{
    return [=](double t) {
        // The corners are fractions of the period. At 12 s the supply falls from 6.0 to 7.2 s,
        // stays low until 9.0 s and is back to normal at 10.8 s.
        const double phase = cyclePhase(t, period);
        const double high = normal.volts;
        const double low = lowVolts;
        double volts = high;
        if (phase >= 0.5 && phase < 0.6)
            volts = high + (low - high) * (phase - 0.5) / 0.1;
        else if (phase >= 0.6 && phase < 0.75)
            volts = low;
        else if (phase >= 0.75 && phase < 0.9)
            volts = low + (high - low) * (phase - 0.75) / 0.15;
        return Reading{normal.mixture, toByte(volts)};
    };
}

Profile demoProfile(double warmupSeconds, std::uint32_t seed)
{
    // Shared, because a std::function copies what it captures: copies of the profile go on with
    // one drive instead of each replaying its own.
    auto state = std::make_shared<DemoState>(warmupSeconds, seed);
    return [state](double t) { return state->at(t); };
}

FrameScenario::FrameScenario(Profile profile, Faults faults, std::uint32_t seed)
    : m_profile(std::move(profile)), m_faults(faults), m_random(seed), m_nextGap(faults.gapEvery)
{
}

bool FrameScenario::signalled()
{
    if (!m_signalledProfile)
        return false;
    m_profile = std::move(m_signalledProfile);
    // A moved-from std::function is left in an unspecified state; clearing it makes a second
    // signal return false and keep the current profile.
    m_signalledProfile = nullptr;
    return true;
}

std::optional<Burst> FrameScenario::next(double t)
{
    const Reading reading = m_profile(t);
    const auto frame = makeFrame(reading.mixture, reading.volts);
    Burst burst{{frame.begin(), frame.end()}, 0.0};

    // A fault whose share is zero draws nothing, so switching one on shifts the random sequence of
    // the other.
    std::uniform_real_distribution<double> chance(0.0, 1.0);
    if (m_faults.badCheckShare > 0 && chance(m_random) < m_faults.badCheckShare) {
        // Flip one bit: always a wrong check.
        burst.bytes[3] ^= static_cast<std::uint8_t>(1u << (m_random() % 8));
    }
    if (m_faults.strayShare > 0 && chance(m_random) < m_faults.strayShare) {
        const unsigned count = 1 + m_random() % 4;
        for (unsigned i = 0; i < count; ++i) {
            unsigned byte = m_random() % 255; // any byte but the sync: those above it move up
            // The draw is 0..254 and the sync is stepped over: 33 stays 33, 34 becomes 35 and 254
            // becomes 255.
            if (byte >= kSyncByte)
                ++byte;
            burst.bytes.push_back(static_cast<std::uint8_t>(byte));
        }
    }
    if (m_faults.gapEvery > 0 && t >= m_nextGap) {
        burst.silenceAfter = m_faults.gapSeconds;
        // Counted from the end of the silence, so gapEvery is the time spent sending. With 5 s and
        // 1.5 s, a gap due at t = 5 puts the next at about 11.504.
        m_nextGap = t + kFrameSeconds + m_faults.gapSeconds + m_faults.gapEvery;
    }
    return burst;
}

CutShortScenario::CutShortScenario(Reading reading, double every, double silence)
    : m_reading(reading), m_every(every), m_silence(silence), m_nextCut(every)
{
}

std::optional<Burst> CutShortScenario::next(double t)
{
    if (t >= m_nextCut) {
        // Runs 1, 2, 3, 1 and so on. The cut burst replaces a whole frame, and the next cut is
        // timed from the end of its silence.
        const unsigned bytes = 1 + m_cuts++ % 3;
        m_nextCut = t + bytes * kByteSeconds + m_silence + m_every;
        return Burst{{kCutFrame.begin(), kCutFrame.begin() + bytes}, m_silence};
    }
    const auto frame = makeFrame(m_reading.mixture, m_reading.volts);
    return Burst{{frame.begin(), frame.end()}, 0.0};
}

StrayPauseScenario::StrayPauseScenario(Reading reading, double every, double silence)
    : m_reading(reading), m_every(every), m_silence(silence), m_nextStray(every)
{
}

std::optional<Burst> StrayPauseScenario::next(double t)
{
    if (t >= m_nextStray) {
        // The stray byte goes out alone, between whole frames, so the frame before it is complete.
        const std::uint8_t stray = kStrayBytes[m_strays++ % kStrayBytes.size()];
        m_nextStray = t + kByteSeconds + m_silence + m_every;
        return Burst{{stray}, m_silence};
    }
    const auto frame = makeFrame(m_reading.mixture, m_reading.volts);
    return Burst{{frame.begin(), frame.end()}, 0.0};
}

// A positive error means a faster clock, hence shorter bits.
MisreadLine::MisreadLine(std::array<std::uint8_t, 4> frame, int baud, double clockError)
    : m_frame(frame), m_bitSeconds(1.0 / (baud * (1.0 + clockError)))
{
}

bool MisreadLine::level(double t) const
{
    if (t < 0)
        return true;
    // The frame repeats without a pause, ten bits a byte. Bit 23 is in byte 2 at position 3, so it
    // is that byte's third data bit; data goes lowest bit first, hence the shift by inByte - 1.
    const auto bit = static_cast<long long>(std::floor(t / m_bitSeconds));
    const long long inByte = bit % 10;
    if (inByte == 0)
        return false; // start bit
    if (inByte == 9)
        return true; // stop bit
    const std::uint8_t byte = m_frame[static_cast<std::size_t>((bit / 10) % 4)];
    return (byte >> (inByte - 1)) & 1;
}

std::optional<std::pair<std::uint8_t, double>> MisreadLine::nextByte(double until)
{
    constexpr double kBit = 1.0 / 9600.0;
    constexpr double kSample = kBit / 16; // the receiver looks at the line 16 times a bit
    for (;;) {
        // Rounds up to the receiver's own sampling grid, so a start bit is noticed up to a
        // sixteenth of a bit late.
        double start = std::ceil(m_ready / kSample) * kSample;
        while (start < until && level(start))
            start += kSample;
        if (start >= until) {
            // Kept so that the next call, with a later limit, goes on from here without searching
            // the same stretch again.
            m_ready = start;
            return std::nullopt;
        }
        if (level(start + kBit / 2)) { // gone high again by the middle: no start bit
            m_ready = start + kBit / 2;
            continue;
        }
        unsigned value = 0;
        // Bit i has its middle 1.5 + i bit times after the start edge: one for the start bit, a
        // half to reach the centre.
        for (int i = 0; i < 8; ++i)
            value |= (level(start + (1.5 + i) * kBit) ? 1u : 0u) << i;
        // The stop bit is sampled but its level makes no difference: a framing error still
        // delivers the byte.
        m_ready = start + 9.5 * kBit;
        return std::pair{static_cast<std::uint8_t>(value), m_ready};
    }
}

// Lists shorter than four bytes are left alone. The bound adds to i because size() - 3 would wrap
// around for them.
void spoilGoodFrames(std::vector<std::uint8_t> &bytes)
{
    // A frame starting at a later byte is looked at in its turn, so a changed byte is looked
    // at again as a possible sync; and no frame starting earlier holds it as its check.
    for (std::size_t i = 0; i + 3 < bytes.size(); ++i) {
        std::uint8_t &check = bytes[i + 3];
        // Flipping the lowest bit of 0x23 would make a sync, 0x22, so that check has its second
        // bit flipped and becomes 0x21.
        if (bytes[i] == kSyncByte && check == frameCheck(kSyncByte, bytes[i + 1], bytes[i + 2]))
            check ^= (check ^ 1) == kSyncByte ? 2 : 1;
    }
}

namespace {

double clockErrorFor(std::uint32_t seed)
{
    // Up to 0.5 % either way, fixed for the run by the seed.
    std::mt19937 random(seed);
    return std::uniform_real_distribution<double>(-0.005, 0.005)(random);
}

} // namespace

NoiseScenario::NoiseScenario(Reading reading, int baud, std::uint32_t seed)
    : m_line(makeFrame(reading.mixture, reading.volts), baud, clockErrorFor(seed))
{
}

std::optional<Burst> NoiseScenario::next(double t)
{
    // The bytes received in the next frame's time on the line.
    const double end = t + kFrameSeconds;
    std::vector<std::uint8_t> bytes = std::move(m_held);
    for (;;) {
        if (!m_next)
            m_next = m_line.nextByte(end);
        // nextByte limits the start bit, not the stop bit, so a byte may finish after this window.
        // It stays in m_next and is delivered by a later call.
        if (!m_next || m_next->second >= end)
            break;
        bytes.push_back(m_next->first);
        m_next.reset();
    }
    spoilGoodFrames(bytes);
    // The last three bytes may still start a frame with bytes yet to come.
    const std::size_t ready = bytes.size() > 3 ? bytes.size() - 3 : 0;
    m_held.assign(bytes.begin() + static_cast<std::ptrdiff_t>(ready), bytes.end());
    bytes.resize(ready);
    // Taken before the bytes are moved into the burst. Silence fills the rest of the frame time:
    // one byte leaves about 3.1 ms, and none, as when all are held back, leaves the full 4.17 ms.
    const double busy = static_cast<double>(bytes.size()) * kByteSeconds;
    return Burst{std::move(bytes), std::max(0.0, end - t - busy)};
}

SwitchOffScenario::SwitchOffScenario(Reading reading, double every, double off, double warmup)
    : m_reading(reading), m_every(every), m_off(off), m_warmup(warmup), m_nextOff(every)
{
}

std::optional<Burst> SwitchOffScenario::next(double t)
{
    // m_onAt starts at zero, so the warm-up also runs at the very beginning, not just after a
    // switch-off.
    const Reading reading =
        t - m_onAt < m_warmup ? Reading{kWarmupCode, m_reading.volts} : m_reading;
    const auto frame = makeFrame(reading.mixture, reading.volts);
    if (t >= m_nextOff) {
        constexpr unsigned kCutAfter[] = {2, 3, 1};
        const unsigned bytes = kCutAfter[m_offs++ % 3];
        m_onAt = t + bytes * kByteSeconds + m_off;
        // Runs from the switch-on, so the warm-up counts as part of the `every` seconds.
        m_nextOff = m_onAt + m_every;
        return Burst{{frame.begin(), frame.begin() + bytes}, m_off};
    }
    return Burst{{frame.begin(), frame.end()}, 0.0};
}

PlaybackScenario::PlaybackScenario(std::vector<PlaybackStep> steps, std::uint8_t volts, bool loop)
    : m_steps(std::move(steps)), m_volts(volts), m_loop(loop)
{
}

std::optional<Burst> PlaybackScenario::next(double t)
{
    for (;;) {
        if (!m_started) {
            if (m_index >= m_steps.size()) {
                // An empty list ends even when looping, as there is no step to return to.
                if (!m_loop || m_steps.empty())
                    return std::nullopt;
                m_index = 0;
            }
            const PlaybackStep &step = m_steps[m_index];
            // Set before the silence is returned, so the next call goes on to the frames instead
            // of repeating the silence.
            m_started = true;
            // The schedule runs on its own clock, so frames that overrun a step's end do
            // not add up over the log.
            m_stepEnd = std::max(m_stepEnd, t - kFrameSeconds) + step.silenceBefore + step.seconds;
            if (step.silenceBefore > 0)
                return Burst{{}, step.silenceBefore};
        }
        // Tested before each frame, so a frame may run past the step's end by less than its own
        // length. A step already over by t sends no frame and the loop moves on.
        if (t < m_stepEnd) {
            const auto frame = makeFrame(m_steps[m_index].mixture, m_volts);
            return Burst{{frame.begin(), frame.end()}, 0.0};
        }
        m_started = false;
        ++m_index;
    }
}

namespace {

// A warning that names the first lines of `file` that are not `what`.
std::string skippedLines(const std::vector<int> &badLines, const std::filesystem::path &file,
                         const char *what)
{
    std::string lines;
    for (std::size_t i = 0; i < badLines.size() && i < 5; ++i)
        lines += (i ? ", " : "") + std::to_string(badLines[i]);
    if (badLines.size() > 5)
        lines += ", ...";
    return "skipped " + std::to_string(badLines.size()) + " line(s) of '" + file.string() +
           "' that are not " + what + " (line " + lines + ")";
}

std::unique_ptr<Scenario> makeDriveScenario(const std::string &text, const SimOptions &options,
                                            std::uint8_t volts, std::string &error,
                                            std::vector<std::string> &warnings)
{
    std::string why;
    const std::optional<Drive> drive = parseDrive(text, why);
    if (!drive) {
        error = "the drive '" + options.file.string() + "' cannot be played: " + why;
        return nullptr;
    }
    // Reported before the check for an empty drive, so the user also learns why nothing was left.
    if (!drive->badLines.empty())
        warnings.push_back(skippedLines(drive->badLines, options.file, "samples"));
    if (drive->samples.empty()) {
        error = "no samples in the drive '" + options.file.string() + "'";
        return nullptr;
    }
    return std::make_unique<PlaybackScenario>(scheduleDrive(drive->samples), volts, options.loop);
}

} // namespace

std::unique_ptr<Scenario> makeScenario(const SimOptions &options, std::string &error,
                                       std::vector<std::string> &warnings)
{
    const auto mixture = static_cast<std::uint8_t>(options.afr.value_or(kDefaultMixture));
    const auto volts = static_cast<std::uint8_t>(options.volts.value_or(kDefaultVolts));
    const std::string &name = options.scenario;
    Faults faults;
    // The base for steady, badcheck, stray and gaps. Branches that only change the profile or the
    // faults fall through to the FrameScenario at the end; the others return their own scenario
    // and do not use thenAfr.
    Profile profile = steadyProfile(mixture, volts);

    if (name == "demo") {
        profile = demoProfile(options.warmup.value_or(3.0), options.seed);
    } else if (name == "warmup") {
        profile = warmupProfile(options.warmup.value_or(5.0), {mixture, volts});
    } else if (name == "steady") {
        // as it is
    } else if (name == "sweep") {
        profile = sweepProfile(static_cast<std::uint8_t>(options.minAfr),
                               static_cast<std::uint8_t>(options.maxAfr),
                               options.period.value_or(20.0), volts);
    } else if (name == "sag") {
        // Both are volts bytes, so the comparison is in counts; an equal value is refused because
        // the supply would not move.
        if (options.lowVolts >= volts) {
            error = "--low must be below --volts";
            return nullptr;
        }
        profile = sagProfile({mixture, volts}, static_cast<std::uint8_t>(options.lowVolts),
                             options.period.value_or(12.0));
    } else if (name == "badcheck") {
        faults.badCheckShare = options.share.value_or(0.2);
    } else if (name == "stray") {
        faults.strayShare = options.share.value_or(0.3);
    } else if (name == "gaps") {
        faults.gapEvery = options.every.value_or(5.0);
        faults.gapSeconds = options.gap.value_or(1.5);
    } else if (name == "cutshort") {
        return std::make_unique<CutShortScenario>(
            Reading{mixture, volts}, options.every.value_or(2.0), options.gap.value_or(0.2));
    } else if (name == "straypause") {
        return std::make_unique<StrayPauseScenario>(
            Reading{mixture, volts}, options.every.value_or(2.0), options.gap.value_or(1.0));
    } else if (name == "noise") {
        return std::make_unique<NoiseScenario>(Reading{mixture, volts}, options.baud, options.seed);
    } else if (name == "switchoff") {
        return std::make_unique<SwitchOffScenario>(
            Reading{mixture, volts}, options.every.value_or(5.0), options.gap.value_or(3.0),
            options.warmup.value_or(0.0));
    } else if (name == "playback" || name == "drive") {
        // Binary, so that the parsers get the file's bytes with no line-end conversion.
        std::ifstream in(options.file, std::ios::binary);
        if (!in) {
            error = "cannot read the " + std::string(name == "drive" ? "drive" : "data log") +
                    " '" + options.file.string() + "': " + std::strerror(errno);
            return nullptr;
        }
        std::ostringstream bytes;
        bytes << in.rdbuf();
        std::string text = bytes.str();
        if (name == "drive")
            return makeDriveScenario(text, options, volts, error, warnings);
        uego::platform::utf8FromLocalText(text); // the log is the machine's 8-bit text
        const DataLog log = parseDataLog(text);
        if (!log.badLines.empty())
            warnings.push_back(skippedLines(log.badLines, options.file, "records"));
        if (log.records.empty()) {
            error = "no records in the data log '" + options.file.string() + "'";
            return nullptr;
        }
        return std::make_unique<PlaybackScenario>(schedulePlayback(log.records), volts,
                                                  options.loop);
    } else {
        error = "unknown scenario '" + name + "'";
        return nullptr;
    }
    auto frames = std::make_unique<FrameScenario>(std::move(profile), faults, options.seed);
    if (options.thenAfr)
        frames->setSignalledProfile(
            steadyProfile(static_cast<std::uint8_t>(*options.thenAfr), volts));
    return frames;
}

} // namespace uego::sim
