#include "Monitor.h"

#include "Mixture.h"
#include "PortSelection.h"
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
    m_portOpen = OpenSelectedPort(m_link, m_view);
}

void Monitor::OnPortChosen(int port)
{
    if (const std::optional<bool> open = SelectPort(port, m_link, m_view))
        m_portOpen = *open;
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

void Monitor::OnBytesArrived()
{
    m_view.SetLamp(Lamp::Online, LampColour::Green);
    const std::optional<Reading> reading = m_decoder.Receive(m_link);
    if (reading)
        m_readout.Take(*reading, m_view);
    // Any bytes at all count as a live link.
    m_watchdog.Reload();
}

void Monitor::OnWatchdogTick()
{
    const bool lost = m_watchdog.Tick();
    if (m_portOpen)
        m_readout.Refresh(m_units, m_regional, m_view);
    if (lost) {
        m_readout.ShowLinkLost(m_view);
        m_link.PurgeBuffers(true, false);
    }
}

void Monitor::OnSampleTick()
{
    if (!m_portOpen) {
        m_readout.ShowPortClosed(m_view);
        return;
    }
    const Reading &reading = m_readout.Latest();
    if (reading.warmingUp)
        return;

    if (m_log.Logging()) {
        if (!m_log.WriteRecord(ReadingText(reading, m_units, m_regional.DecimalSymbol)))
            return; // the data log reports the failure; this tick draws nothing more
    }

    if (m_readout.Live())
        m_graph.Step(reading, m_units.display, m_canvas, m_view);
}

void Monitor::OnGraphPaint()
{
    m_graph.Paint(m_units.display, m_canvas);
}

} // namespace uego
