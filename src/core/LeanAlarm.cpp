/*
 * Turns successive looks at the live reading into an alarm state and due beeps. update() does the
 * work: it notes fuel cuts, times the lean spell, switches the alarm and schedules beeps.
 * isFuelCut() and flashLit() only read that state, and isFuelCut() depends on the alarm being off.
 * Times are compared by subtraction, so callers must pass one clock throughout.
 */
#include "LeanAlarm.h"

namespace uego {

void LeanAlarm::setSettings(const AlarmSettings &settings)
{
    m_settings = settings;
    m_leanSpell = false;
    m_alarming = false;
}

bool LeanAlarm::isFuelCut(const LiveReading &live) const
{
    return live.counts() && atTopOfRange(live.reading.mixture) && !m_alarming;
}

bool LeanAlarm::update(const LiveReading &live, std::int64_t nowMs)
{
    if (m_settings.enabled && isFuelCut(live))
        m_lastFuelCutMs = nowMs;
    const bool lean = m_settings.enabled && live.counts() && !isFuelCut(live) &&
                      mixtureBand(live.reading.mixture, m_settings.limits) == MixtureBand::Lean;
    if (!lean) {
        m_leanSpell = false;
        m_alarming = false;
        return false;
    }

    if (!m_leanSpell) {
        m_leanSpell = true;
        m_leanSinceMs = nowMs;
    }
    const bool held = m_settings.holdMs <= 0 || nowMs - m_leanSinceMs > m_settings.holdMs;
    // The quiet time holds the alarm back without restarting the spell: with the default 1000 and
    // 2000 ms, a spell begun 300 ms after a cut alarms at 2000 ms, not 2300.
    const bool quiet = m_lastFuelCutMs && nowMs - *m_lastFuelCutMs < m_settings.fuelCutQuietMs;
    if (!m_alarming && held && !quiet) {
        m_alarming = true;
        m_alarmSinceMs = nowMs;
        m_beepNow = true;
    }
    if (!m_alarming || m_muted)
        return false;

    if (m_beepNow || nowMs >= m_nextBeepMs) {
        m_beepNow = false;
        m_nextBeepMs = nowMs + kBeepPeriodMs;
        return true;
    }
    return false;
}

void LeanAlarm::unmute()
{
    if (m_muted)
        m_beepNow = true;
    m_muted = false;
}

bool LeanAlarm::flashLit(std::int64_t nowMs) const
{
    if (!m_alarming || m_muted)
        return false;
    // An alarm 1499 ms old leaves 499 and is lit; at 1500 it goes dark.
    const std::int64_t since = nowMs - m_alarmSinceMs;
    return since >= 0 && since % kBeepPeriodMs < kFlashLitMs;
}

std::string alarmedTitle(const std::string &title, bool muted)
{
    if (!title.empty() && title.front() == '!')
        return title;
    // The reading's titles begin with a blank (" AFR = 16.2"): the mark takes its place.
    const std::string marked = title.starts_with(' ') ? "!" + title : "! " + title;
    return muted ? marked + " " + kMutedWord : marked;
}

} // namespace uego
