#pragma once
// The link watchdog: every receive reloads it, every 250 ms tick counts it down, and at zero
// the link counts as lost until the next receive.

namespace uego {

class LinkWatchdog
{
public:
    static constexpr int kReload = 5; // ticks without a receive before the link is lost

    void Reload() { m_remaining = kReload; }
    // The link is gone for certain (its device went away): lost at the next tick.
    void Expire() { m_remaining = 0; }
    // One tick; true while the link counts as lost (the count has run out).
    bool Tick()
    {
        if (m_remaining > 0)
            --m_remaining;
        return m_remaining == 0;
    }
    int Remaining() const { return m_remaining; }

private:
    int m_remaining = 0; // nothing received yet
};

} // namespace uego
