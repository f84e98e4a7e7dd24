#include "Readout.h"

#include "Mixture.h"
#include "Quantities.h"

namespace uego {

namespace {

const std::string kWarmupReading = "00.0";
const std::string kWarmupVolts = "n/a ";
const std::string kAfrTitlePrefix = " AFR = ";
const std::string kLambdaTitlePrefix = " LAMBDA = ";

// Supply-voltage band of the low-voltage lamp: lit below the low mark, out above the high
// mark, unchanged in between.
constexpr double kLowVoltsOn = 12.0;
constexpr double kLowVoltsOff = 12.1;

} // namespace

void Readout::take(const Reading &reading)
{
    m_latest = reading;
    // Only a frame that passed its check shows the controller is there.
    m_state.onlineLamp = true;
    m_state.warmupMessage = reading.warmingUp;
    m_state.warmupLamp = reading.warmingUp;
    if (!reading.warmingUp) {
        m_state.voltsEnabled = true;
        setLive(true);
    }
}

void Readout::refresh(Units units, const RegionalSettings &regional, bool applicationActive)
{
    const std::string &symbol = regional.decimalSymbol;

    if (m_latest.warmingUp) {
        m_state.readingText = kWarmupReading;
        m_state.voltsText = kWarmupVolts;
        m_state.voltsEnabled = false;
        setLive(false);
    } else {
        m_state.readingText = readingText(m_latest, units, symbol);
        m_state.voltsText = voltsText(m_latest.supplyVolts, symbol);
    }

    if (!applicationActive) {
        // In the background the taskbar carries the reading, rewritten on every tick. During
        // warm-up the controller sends no reading: the taskbar shows the readout's warm-up text,
        // never the converted warm-up code, which would pass for a real mixture.
        const bool afr = units.display == DisplayMode::AirFuelRatio;
        const std::string reading = m_latest.warmingUp
                                        ? kWarmupReading
                                        : fixedPoint(mixtureValue(m_latest.mixture, units),
                                                     decimalsOf(units.display), symbol);
        m_state.taskbarTitle = (afr ? kAfrTitlePrefix : kLambdaTitlePrefix) + reading;
        m_titleShowsReading = true;
    }
    if (applicationActive == m_titleShowsReading) {
        m_state.taskbarTitle = kIdleTitle;
        m_titleShowsReading = false;
    }
}

void Readout::sampled(const Reading &reading)
{
    if (reading.supplyVolts < kLowVoltsOn)
        m_state.lowVoltsLamp = true;
    else if (reading.supplyVolts > kLowVoltsOff)
        m_state.lowVoltsLamp = false;
}

void Readout::silence(Silence why)
{
    m_state.onlineLamp = false;
    setLive(false);
    if (why == Silence::LinkLost)
        m_state.voltsEnabled = false;
    m_state.warmupMessage = false;
    m_state.warmupLamp = false;
    m_state.lowVoltsLamp = false;
}

void Readout::setLive(bool live)
{
    m_live = live;
    m_state.readingLive = live;
}

} // namespace uego
