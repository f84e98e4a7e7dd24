#pragma once
// Everything the program knows of a fuel, in one table: its names on the window, in the log
// review, in a summary and on the gauge, the air/fuel ratio at which it burns completely, and
// the span of the gauge's trend strip. The readout, the review, the menus, the gauge and the
// emulator all read it from here.

#include "Units.h"

#include <array>
#include <cstddef>

namespace uego {

struct FuelFacts
{
    Fuel fuel;
    const char *menuCaption;    // the "Fuel Type" entry, and the review's choice of fuel
    const char *caption;        // below the readout
    const char *name;           // in a summary of a log
    double stoichiometricRatio; // air/fuel ratio of complete burning
    // The trend strip's air/fuel span: bottom, top and the step between its grid lines.
    double trendLow;
    double trendHigh;
    double trendStep;
};

inline constexpr std::array<FuelFacts, 3> kFuels = {{
    {Fuel::Petrol, "Petrol (Gasoline)", "Petrol/Gasoline", "petrol", 14.7, 10.0, 18.0, 2.0},
    {Fuel::Methanol, "Methanol/Alcohol", "Methanol/Alcohol", "methanol", 6.4, 4.0, 8.0, 1.0},
    {Fuel::Propane, "Propane (LPG)", "Propane/LPG", "propane", 15.5, 11.0, 19.0, 2.0},
}};

// The table in the order of the enumeration, so a fuel finds its row by its value.
constexpr bool fuelsInOrder()
{
    for (std::size_t i = 0; i < kFuels.size(); ++i) {
        if (static_cast<std::size_t>(kFuels[i].fuel) != i)
            return false;
    }
    return true;
}
static_assert(fuelsInOrder());

constexpr const FuelFacts &fuelFacts(Fuel fuel)
{
    return kFuels[static_cast<std::size_t>(fuel)];
}

constexpr double stoichiometricRatio(Fuel fuel)
{
    return fuelFacts(fuel).stoichiometricRatio;
}

// The controller's mixture byte is the air/fuel ratio on the petrol scale, in tenths: lambda
// is that ratio over petrol's, and another fuel's ratio is lambda times its own.
inline constexpr Fuel kMixtureScaleFuel = Fuel::Petrol;
inline constexpr double kMixtureByteScale = 0.1;

} // namespace uego
