#include "Monitor.h"

#include "Mixture.h"
#include "Selection.h"

namespace uego {

Monitor::Monitor(MonitorView &view, SerialLink &link, GraphCanvas &graph, RecordWriter &log,
                 const RegionalSettings &regional)
    : m_view(view), m_link(link), m_canvas(graph), m_log(log), m_regional(regional)
{
}

void Monitor::Start()
{
    m_view.SetApplicationTitle(kIdleTitle);
    m_view.SetFuelChecked(Fuel::Petrol, true);
    m_view.SetFuelChecked(Fuel::Methanol, false);
    m_view.SetFuelChecked(Fuel::Propane, false);
    m_view.SetDisplayChecked(DisplayMode::AirFuelRatio, true);
    m_view.SetDisplayChecked(DisplayMode::Lambda, false);
    m_view.SetPortChecked(1, true);
    m_view.SetPortChecked(2, false);
    m_link.SetComPort(1);
    // As if the user had chosen these entries.
    OnDisplayChosen(DisplayMode::AirFuelRatio);
    OnFuelChosen(Fuel::Petrol);
}

void Monitor::OnActivated()
{
    m_port.Activate(m_link, m_view);
}

void Monitor::OnPortChosen(int port)
{
    // The next bytes come from another line, or after the port was closed and opened again.
    m_decoder.dropPartialFrame();
    m_port.Select(port, m_link, m_view);
}

void Monitor::OnPortLost()
{
    // No device, no readings: the link counts as lost at once rather than after the
    // watchdog's grace, so neither the graph nor the log samples the time it is away.
    m_decoder.dropPartialFrame();
    if (m_port.Lost(m_link, m_view)) {
        m_watchdog.Expire();
        m_readout.EndLive();
    }
}

void Monitor::OnFuelChosen(Fuel fuel)
{
    m_units.fuel = fuel;
    ShowFuel(fuel, m_view);
}

void Monitor::OnDisplayChosen(DisplayMode display)
{
    // Chosen before the repaint inside ShowDisplay: the grid follows it.
    m_units.display = display;
    ShowDisplay(display, m_units.fuel, m_view, m_canvas);
}

DecodeResult Monitor::OnBytesArrived(std::span<const std::uint8_t> bytes, std::int64_t atMs)
{
    DecodeResult result = m_decoder.push(bytes, atMs);
    // Only a frame that passed its check shows the controller is there: noise, a frame cut
    // short and a bad check byte change nothing.
    for (const Reading &reading : result.readings)
        m_readout.Take(reading, m_view);
    // One read may complete many frames: the lamp and the watchdog need hearing of it once.
    if (!result.readings.empty()) {
        m_view.SetLamp(Lamp::Online, LampColour::Green);
        m_watchdog.Reload();
    }
    return result;
}

void Monitor::OnWatchdogTick()
{
    const bool lost = m_watchdog.Tick();
    if (m_port.Open())
        m_readout.Refresh(m_units, m_regional, m_view);
    if (lost) {
        m_readout.ShowLinkLost(m_view);
        // Bytes after a silence this long never finish a frame begun before it.
        m_decoder.dropPartialFrame();
    }
    m_port.RetryTick(m_link, m_view);
}

void Monitor::OnSampleTick()
{
    if (!m_port.Open()) {
        m_readout.ShowPortClosed(m_view);
        return;
    }
    // Only live readings are sampled: nothing while the controller warms up, nothing before
    // the first good frame or once the link is lost. A log thus never records a reading that
    // was not received; a gap in its times shows an outage.
    const Reading &reading = m_readout.Latest();
    if (reading.warmingUp || !m_readout.Live())
        return;

    if (m_log.Logging()) {
        if (!m_log.WriteRecord(ReadingText(reading, m_units, m_regional.DecimalSymbol)))
            return; // the data log reports the failure; this tick draws nothing more
    }

    m_graph.Step(reading, m_units.display, m_canvas, m_view);
}

void Monitor::OnGraphPaint()
{
    m_graph.Paint(m_units.display, m_canvas);
}

} // namespace uego
