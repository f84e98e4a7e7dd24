#pragma once
// The readout: the big reading, the supply-voltage text, the warm-up signs, the online and
// low-voltage lamps and the taskbar title. It keeps the latest good reading and owns the
// readings-live flag: live from a good frame outside warm-up until warm-up, a lost link or a
// closed port greys the readout. Only live readings are sampled (graph steps and log records).

#include "MonitorView.h"
#include "Reading.h"
#include "RegionalSettings.h"
#include "Units.h"

namespace uego {

class Readout
{
public:
    // Why nothing comes from the controller.
    enum class Silence
    {
        LinkLost,   // nothing received for five watchdog ticks
        PortClosed, // no port in use (the sample tick's reset; the volts text is the watchdog's)
    };

    // A good frame's reading: the online lamp, the warm-up signs, and live readouts outside
    // warm-up.
    void take(const Reading &reading);
    // The watchdog tick while the port is in use: texts and the taskbar title (which carries
    // the reading while the application is not the active one).
    void refresh(Units units, const RegionalSettings &regional, bool applicationActive);
    // A reading was sampled: the low-voltage lamp follows its supply voltage.
    void sampled(const Reading &reading);
    // Link lamps off, readout greyed.
    void silence(Silence why);
    // The link is gone for certain: the readings stop being live at once; the readout greys
    // at the watchdog's next tick.
    void endLive() { m_live = false; }

    const Reading &latest() const { return m_latest; }
    // The readings are live: the graph steps and the log records.
    bool live() const { return m_live; }
    const ReadoutState &state() const { return m_state; }

private:
    void setLive(bool live);

    ReadoutState m_state;
    Reading m_latest;
    // Not live before the first good frame, although the readout is laid out enabled: the
    // watchdog's first tick greys it.
    bool m_live = false;
    bool m_titleShowsReading = false;
};

} // namespace uego
