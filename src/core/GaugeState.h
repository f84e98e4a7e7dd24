#pragma once
// What the gauge shows, as plain values: the reading in large digits, or a word in its place
// whenever there is no reading to show or the reading is a fuel cut; the units, the supply
// voltage (and whether it is low), the reading's band and the alarm (and whether its bell is
// muted); the port's state when there is no signal; and the trend strip. Worked out from the
// inputs the readout uses, so the gauge shows what the readout shows.

#include "LeanAlarm.h"
#include "LiveReading.h"
#include "MixtureBands.h"
#include "RegionalSettings.h"
#include "TrendStrip.h"
#include "Units.h"

#include <cstdint>
#include <string>

namespace uego {

inline const std::string kWarmingUpWord = "WARMING UP";
inline const std::string kNoSignalWord = "NO SIGNAL";
inline const std::string kFuelCutWord = "FUEL CUT";
inline const std::string kLowVoltsWord = "LOW VOLTS";

struct GaugeState
{
    enum class Face
    {
        Reading,   // the number
        WarmingUp, // "WARMING UP" in its place
        NoSignal,  // "NO SIGNAL" in its place, with the port's state
        FuelCut,   // "FUEL CUT" in place of the top of the range (LeanAlarm::isFuelCut)
    };

    Face face = Face::NoSignal;
    std::string readingText = kNoSignalWord; // the number as the readout writes it, or the word
    std::string unitCaption = "AFR petrol";  // "AFR E85", "AFR 12.5:1" (Other), "λ"
    std::string voltsText;                   // "12.5 V"; empty without a signal
    // "LOW VOLTS" while the voltage shows and the LOW VOLTS lamp is lit (LiveReading::lowSupply):
    // the voltage then follows it in the warning colour. Empty otherwise.
    std::string supplyWarning;
    std::string portText;                   // the status bar's text, with NO SIGNAL only
    MixtureBand band = MixtureBand::Normal; // of the number; Normal with a word
    bool alarm = false;                     // the lean alarm is on
    bool flashLit = false;                  // the flash's lit phase, while the alarm is on
    // "MUTED" while the alarm is on with its bell muted: the reading stays red and does not
    // flash. Empty otherwise.
    std::string alarmNote;
    TrendPlot trend;
    std::string markNotice; // the confirmation of a mark, as the status bar has it

    bool showsNumber() const { return face == Face::Reading; }

    friend bool operator==(const GaugeState &, const GaugeState &) = default;
};

// The caption of the units: "AFR" and the fuel (Other's ratio with `decimalSymbol`), or "λ".
std::string unitCaption(Units units, const std::string &decimalSymbol);

// The gauge at `nowMs`. `portText` is the port's state as the status bar shows it.
GaugeState gaugeState(const LiveReading &live, Units units, const RegionalSettings &regional,
                      const LeanAlarm &alarm, const std::string &portText, const TrendStrip &strip,
                      std::int64_t nowMs);

} // namespace uego
