#pragma once
// The readout: the big reading, the supply-voltage text, the warm-up signs and the taskbar
// title. It keeps the latest good reading and owns the readings-live flag: live from a good
// frame outside warm-up until warm-up, a lost link or a closed port greys the readout. Only
// live readings are sampled (graph steps and log records).

#include "MonitorView.h"
#include "Reading.h"
#include "RegionalSettings.h"
#include "Units.h"

#include <string>

namespace uego {

inline const std::string kIdleTitle = "Brolin UEGO";

class Readout
{
public:
    // A good frame's reading: the warm-up signs, and live readouts outside warm-up.
    void Take(const Reading &reading, MonitorView &view);
    // The watchdog tick while the port is open: texts and the taskbar title.
    void Refresh(Units units, const RegionalSettings &regional, MonitorView &view);
    // Nothing received for five ticks: link lamps off, readouts greyed.
    void ShowLinkLost(MonitorView &view);
    // The link is gone for certain: the readings stop being live at once; the readout greys
    // at the watchdog's next tick.
    void EndLive() { m_live = false; }
    // The port is not open: the sample tick's reset (the volts text is the watchdog's).
    void ShowPortClosed(MonitorView &view);

    const Reading &Latest() const { return m_latest; }
    // The readings are live: the graph steps and the log records.
    bool Live() const { return m_live; }
    // The taskbar title carries the reading (set while the application is in the background).
    bool TitleShowsReading() const { return m_titleShowsReading; }

private:
    void SetLive(bool live, MonitorView &view);

    Reading m_latest;
    // Not live before the first good frame, although the readout is laid out enabled: the
    // watchdog's first tick greys it.
    bool m_live = false;
    bool m_titleShowsReading = false;
};

} // namespace uego
