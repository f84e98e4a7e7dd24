#include "Readout.h"

#include "Mixture.h"

namespace uego {

namespace {

const std::string kWarmupReading = "00.0";
const std::string kWarmupVolts = "n/a ";
const std::string kVoltsUnit = " V";
const std::string kAfrTitlePrefix = " AFR = ";
const std::string kLambdaTitlePrefix = " LAMBDA = ";

} // namespace

void Readout::Take(const Reading &reading, MonitorView &view)
{
    m_latest = reading;
    if (reading.warmingUp) {
        view.SetWarmupMessageVisible(true);
        view.SetLamp(Lamp::Warmup, LampColour::Green);
    } else {
        view.SetWarmupMessageVisible(false);
        view.SetLamp(Lamp::Warmup, LampColour::Off);
        view.SetVoltsEnabled(true);
        SetLive(true, view);
    }
}

void Readout::Refresh(Units units, const RegionalSettings &regional, MonitorView &view)
{
    const std::string &symbol = regional.DecimalSymbol;

    if (m_latest.warmingUp) {
        view.SetReadingText(kWarmupReading);
        view.SetVoltsText(kWarmupVolts);
        view.SetVoltsEnabled(false);
        SetLive(false, view);
    } else {
        view.SetReadingText(ReadingText(m_latest, units, symbol));
        view.SetVoltsText(FixedPoint(m_latest.supplyVolts, 1, symbol) + kVoltsUnit);
    }

    const bool active = view.ApplicationActive();
    if (!active) {
        // In the background the taskbar carries the reading, rewritten on every tick. During
        // warm-up the controller sends no reading: the taskbar shows the readout's warm-up text,
        // never the converted warm-up code, which would pass for a real mixture.
        const bool afr = units.display == DisplayMode::AirFuelRatio;
        const std::string reading =
            m_latest.warmingUp
                ? kWarmupReading
                : FixedPoint(MixtureValue(m_latest.mixture, units), afr ? 1 : 2, symbol);
        view.SetApplicationTitle((afr ? kAfrTitlePrefix : kLambdaTitlePrefix) + reading);
        m_titleShowsReading = true;
    }
    if (active == m_titleShowsReading) {
        view.SetApplicationTitle(kIdleTitle);
        m_titleShowsReading = false;
    }
}

void Readout::ShowLinkLost(MonitorView &view)
{
    view.SetLamp(Lamp::Online, LampColour::Off);
    SetLive(false, view);
    view.SetVoltsEnabled(false);
    view.SetWarmupMessageVisible(false);
    view.SetLamp(Lamp::Warmup, LampColour::Off);
    view.SetLamp(Lamp::LowVolts, LampColour::Off);
}

void Readout::ShowPortClosed(MonitorView &view)
{
    view.SetLamp(Lamp::Online, LampColour::Off);
    SetLive(false, view);
    view.SetWarmupMessageVisible(false);
    view.SetLamp(Lamp::Warmup, LampColour::Off);
    view.SetLamp(Lamp::LowVolts, LampColour::Off);
}

void Readout::SetLive(bool live, MonitorView &view)
{
    m_live = live;
    view.SetReadingEnabled(live);
}

} // namespace uego
