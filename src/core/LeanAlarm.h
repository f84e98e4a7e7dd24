#pragma once
// The lean alarm: on when the received mixture stays leaner than the lean limit for longer
// than the hold time, off as soon as it is not. It never goes on from a reading that was not
// received (warm-up, no signal, a lost link, no port). While it is on a beep falls due about
// once a second, unless the user has muted it; muting lasts until unmuted, for later alarms
// too, and leaves the alarm itself showing. The caller looks at it on each tick with the time
// of a monotonic clock and rings the beeps it reports.
//
// Lifting off the throttle is no alarm. A fuel cut on the overrun takes the reading to the top
// of the controller's range within a fraction of a second: such a reading is a fuel cut, not a
// lean mixture, and it ends a lean spell. The fuel coming back passes through the lean band,
// so a lean spell counts only from the quiet time after the last fuel cut on; a lean spell
// still there then rings at once if it is older than the hold time. The hold time itself lets
// the lean moment of a lift-off without a full cut, and a tip-in's lean spike, pass. Once the
// alarm is on, a reading at the top of the range keeps it on: a mixture that has been lean
// for longer than the hold and goes leaner still is no fuel cut.

#include "LiveReading.h"
#include "MixtureBands.h"

#include <cstdint>
#include <optional>
#include <string>

namespace uego {

struct AlarmSettings
{
    MixtureLimits limits;       // the lean limit alarms; both limits colour the reading
    std::int64_t holdMs = 1000; // 0: at the first lean look
    bool enabled = false;       // off unless the user turns it on
    // After a fuel cut, lean readings wait this long from its last reading before they count.
    std::int64_t fuelCutQuietMs = 2000;

    friend bool operator==(const AlarmSettings &, const AlarmSettings &) = default;
};

class LeanAlarm
{
public:
    static constexpr std::int64_t kBeepPeriodMs = 1000;
    // While on, the reading flashes: lit for the first half of each beep period.
    static constexpr std::int64_t kFlashLitMs = 500;

    // New settings take effect at the next look; a lean spell counts again from there.
    void setSettings(const AlarmSettings &settings);
    const AlarmSettings &settings() const { return m_settings; }

    // A look at the reading at `nowMs`: whether the alarm is on from now. True when a beep
    // is due now.
    bool update(const LiveReading &live, std::int64_t nowMs);

    void mute() { m_muted = true; }
    // The beeps resume at the next look if the alarm is on.
    void unmute();
    bool muted() const { return m_muted; }
    // The alarm is on with its bell muted: the views say so, and the gauge does not flash.
    bool silenced() const { return m_alarming && m_muted; }

    bool alarming() const { return m_alarming; }
    // Whether `live` is a fuel cut: a received reading at the top of the range while the
    // alarm is not on. The gauge shows it as such, whether the alarm is enabled or not.
    bool isFuelCut(const LiveReading &live) const;
    // The flash's lit phase at `nowMs`, while the alarm is on and not muted: a muted alarm
    // stays red without flashing.
    bool flashLit(std::int64_t nowMs) const;

private:
    AlarmSettings m_settings;
    bool m_alarming = false;
    bool m_muted = false;
    bool m_leanSpell = false; // the readings have been lean since m_leanSinceMs
    std::int64_t m_leanSinceMs = 0;
    std::optional<std::int64_t> m_lastFuelCutMs; // the latest look that saw a fuel cut
    std::int64_t m_alarmSinceMs = 0;
    std::int64_t m_nextBeepMs = 0; // while alarming: the next beep is due at this time
    bool m_beepNow = false;        // the next look rings at once (the alarm began, or unmuted)
};

// What says the alarm's bell is muted, in every view.
inline const std::string kMutedWord = "MUTED";

// The taskbar text while the alarm is on: the text marked with a leading "!" ("! AFR = 16.2"
// for " AFR = 16.2"), and "MUTED" after it while the bell is muted ("! AFR = 16.2 MUTED"). A
// text already marked is left as it is.
std::string alarmedTitle(const std::string &title, bool muted = false);

} // namespace uego
