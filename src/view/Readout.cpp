#include "view/Readout.h"

#include "measure/Mixture.h"

namespace uego {

namespace {

const std::string kWarmupReading = "00.0";
const std::string kWarmupVolts = "n/a ";
const std::string kVoltsUnit = " V";
const std::string kAfrTitlePrefix = " AFR = ";
const std::string kLambdaTitlePrefix = " LAMBDA = ";

double CurrentReading(const MonitorState &state)
{
    return CalcUego(state.AfrByte, state.DisplayMode, state.FuelType);
}

// The readout, the voltage text and the taskbar title, while the port is open.
void RefreshReadout(MonitorState &state, MonitorView &view, const RegionalSettings &regional)
{
    const std::string &symbol = regional.DecimalSymbol;

    if (state.WarmingUp) {
        view.SetDigitalDisplayText(kWarmupReading);
        view.SetVoltsDisplayText(kWarmupVolts);
        view.SetVoltsDisplayEnabled(false);
        view.SetDigitalDisplayEnabled(false);
    } else {
        view.SetDigitalDisplayText(FormatReading(CurrentReading(state), state.DisplayMode, symbol));
        view.SetVoltsDisplayText(FixedPoint(state.SupplyVolts, 1, symbol) + kVoltsUnit);
    }

    const bool active = view.ApplicationActive();
    if (!active) {
        // In the background the taskbar carries the reading, rewritten on every tick. During
        // warm-up the controller sends no reading: the taskbar shows the readout's warm-up text,
        // never the converted warm-up code, which would pass for a real mixture.
        const bool afr = state.DisplayMode == kDisplayAfr;
        const std::string reading = state.WarmingUp
                                        ? kWarmupReading
                                        : FixedPoint(CurrentReading(state), afr ? 1 : 2, symbol);
        view.SetApplicationTitle((afr ? kAfrTitlePrefix : kLambdaTitlePrefix) + reading);
        state.TitleShowsReading = true;
    }
    if (active == state.TitleShowsReading) {
        view.SetApplicationTitle(kIdleTitle);
        state.TitleShowsReading = false;
    }
}

// Nothing received for five ticks: lamps off, readouts greyed, unread input dropped.
void DeclareLinkLost(SerialLink &link, MonitorView &view)
{
    view.SetLamp(Lamp::Online, LampColour::Off);
    view.SetDigitalDisplayEnabled(false);
    view.SetVoltsDisplayEnabled(false);
    view.SetWarmupMessageVisible(false);
    view.SetLamp(Lamp::Warmup, LampColour::Off);
    view.SetLamp(Lamp::LowVolts, LampColour::Off);
    link.PurgeBuffers(true, false);
}

} // namespace

void OnlineTick(MonitorState &state, SerialLink &link, MonitorView &view,
                const RegionalSettings &regional)
{
    if (state.OnlineCountdown > 0)
        --state.OnlineCountdown;

    if (state.PortOpen)
        RefreshReadout(state, view, regional);

    if (state.OnlineCountdown == 0)
        DeclareLinkLost(link, view);
}

} // namespace uego
