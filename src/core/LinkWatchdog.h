#pragma once
// The link watchdog: every receive reloads it, every watchdog tick counts it down, and at zero
// the link counts as lost until the next receive.

namespace uego {

// The period of the watchdog tick, which also refreshes the readout and paces the retries of
// a lost port.
inline constexpr int kWatchdogTickMs = 250;

class LinkWatchdog
{
public:
    static constexpr int kReload = 5; // ticks without a receive before the link is lost

    void reload() { m_remaining = kReload; }
    // The link is gone for certain (its device went away): lost at the next tick.
    void expire() { m_remaining = 0; }
    // One tick; true while the link counts as lost (the count has run out).
    bool tick()
    {
        if (m_remaining > 0)
            --m_remaining;
        return m_remaining == 0;
    }

    // Ticks left before the link counts as lost; 0 once lost, and before anything is received.
    int remaining() const { return m_remaining; }

private:
    int m_remaining = 0; // nothing received yet
};

} // namespace uego
