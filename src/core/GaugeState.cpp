/*
 * Works out one complete picture of the gauge from the live reading, the alarm and the trend
 * strip, keeping nothing between calls. The face is chosen first, and the voltage, alarm and flash
 * then depend on it.
 */
#include "GaugeState.h"

#include "Fuels.h"
#include "Mixture.h"
#include "Quantities.h"

namespace uego {

std::string unitCaption(Units units, const std::string &decimalSymbol)
{
    const std::string unit = quantityFacts(units.display).unit;
    // Lambda is relative to the fuel's own ratio, so its caption needs no fuel.
    if (units.display == DisplayMode::Lambda)
        return unit;
    // Other by its ratio alone: "AFR 12.5:1".
    return unit + " " +
           (units.fuel == Fuel::Other ? ratioText(units.fuel.otherRatio, decimalSymbol)
                                      : fuelFacts(units.fuel.fuel).name);
}

GaugeState gaugeState(const LiveReading &live, Units units, const RegionalSettings &regional,
                      const LeanAlarm &alarm, const std::string &portText, const TrendStrip &strip,
                      std::int64_t nowMs)
{
    const std::string &symbol = regional.decimalSymbol;
    GaugeState state;
    state.unitCaption = unitCaption(units, symbol);
    // Tested before counts(), so a fuel cut shows its word even where the reading would count as a
    // number.
    if (alarm.isFuelCut(live)) {
        state.face = GaugeState::Face::FuelCut;
        state.readingText = kFuelCutWord;
    } else if (live.counts()) {
        state.face = GaugeState::Face::Reading;
        state.readingText = readingText(live.reading, units, symbol);
        // The band is judged on the controller's mixture byte, not on the converted number, so
        // changing the units leaves it alone.
        state.band = mixtureBand(live.reading.mixture, alarm.settings().limits);
    } else if (live.warmingUp()) {
        state.face = GaugeState::Face::WarmingUp;
        state.readingText = kWarmingUpWord;
    } else {
        state.face = GaugeState::Face::NoSignal;
        state.readingText = kNoSignalWord;
        state.portText = portText;
    }
    // The controller's frames carry its voltage during warm-up too.
    if (state.face != GaugeState::Face::NoSignal) {
        state.voltsText = voltsText(live.reading.supplyVolts, symbol);
        // Set only beside a voltage; with no signal both texts stay empty.
        if (live.lowSupply)
            state.supplyWarning = kLowVoltsWord;
    }
    // The alarm shows on the number it is about; a word replaces both.
    state.alarm = state.showsNumber() && alarm.alarming();
    state.flashLit = state.alarm && alarm.flashLit(nowMs);
    if (state.alarm && alarm.silenced())
        state.alarmNote = kMutedWord;
    // Plotted whatever the face, so the trend is filled in behind a word too.
    state.trend = strip.plot(units, symbol, nowMs);
    return state;
}

} // namespace uego
