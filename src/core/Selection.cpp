#include "Selection.h"

namespace uego {

namespace {

const char *fuelCaption(Fuel fuel)
{
    switch (fuel) {
    case Fuel::Methanol:
        return "Methanol/Alcohol";
    case Fuel::Propane:
        return "Propane/LPG";
    case Fuel::Petrol:
        break;
    }
    return "Petrol/Gasoline";
}

} // namespace

UnitsState unitsState(Units units)
{
    UnitsState state;
    state.fuel = units.fuel;
    state.display = units.display;
    state.fuelCaption = fuelCaption(units.fuel);
    const bool afr = units.display == DisplayMode::AirFuelRatio;
    // Lambda is the same for every fuel: no fuel caption, no fuel menu, no ratio scale.
    state.fuelCaptionVisible = afr;
    state.fuelMenuEnabled = afr;
    state.quantityCaption = afr ? "Air Fuel Ratio" : "Lambda";
    state.graphAxisCaption = afr ? "AFR" : " ";
    // Only petrol has an air/fuel-ratio scale beside the graph.
    state.afrScaleVisible = afr && units.fuel == Fuel::Petrol;
    state.lambdaScaleVisible = !afr;
    state.lambdaSymbolVisible = !afr;
    return state;
}

} // namespace uego
