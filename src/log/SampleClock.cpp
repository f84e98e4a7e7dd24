#include "log/SampleClock.h"

#include "measure/Mixture.h"
#include "view/TrendGraph.h"

namespace uego {

namespace {

// The port is not open: no link, so its lamps go out and the readings stop being live.
// VoltsDisplay is left to the link watchdog.
void ResetForClosedPort(MonitorView &view)
{
    view.SetLamp(Lamp::Online, LampColour::Off);
    view.SetDigitalDisplayEnabled(false);
    view.SetWarmupMessageVisible(false);
    view.SetLamp(Lamp::Warmup, LampColour::Off);
    view.SetLamp(Lamp::LowVolts, LampColour::Off);
}

} // namespace

void SampleTick(MonitorState &state, MonitorView &view, GraphCanvas &canvas, RecordWriter &log,
                const RegionalSettings &regional)
{
    if (!state.PortOpen) {
        ResetForClosedPort(view);
        return;
    }
    // Only live readings are sampled: nothing while the controller warms up, and nothing
    // before the first good frame or once the link is lost (the readout is greyed then). A log
    // thus never records a reading that was not received; a gap in its times shows an outage.
    // The readout as laid out is enabled until the watchdog's first tick; the countdown, which
    // only a good frame reloads, rules that moment out.
    const bool live = view.DigitalDisplayEnabled() && state.OnlineCountdown > 0;
    if (state.WarmingUp || !live)
        return;

    if (state.Logging) {
        const double value = CalcUego(state.AfrByte, state.DisplayMode, state.FuelType);
        const std::string text = FormatReading(value, state.DisplayMode, regional.DecimalSymbol);
        if (!log.WriteLogRecord(text))
            return; // the data log reports the failure; this tick draws nothing more
    }

    DrawGraph(state, view, canvas);
}

} // namespace uego
