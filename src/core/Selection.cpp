#include "Selection.h"

#include "Fuels.h"

namespace uego {

UnitsState unitsState(Units units)
{
    UnitsState state;
    state.fuel = units.fuel;
    state.display = units.display;
    state.fuelCaption = fuelFacts(units.fuel).caption;
    const bool afr = units.display == DisplayMode::AirFuelRatio;
    // Lambda is the same for every fuel: no fuel caption, no fuel menu, no ratio scale.
    state.fuelCaptionVisible = afr;
    state.fuelMenuEnabled = afr;
    state.quantityCaption = afr ? "Air Fuel Ratio" : "Lambda";
    state.graphAxisCaption = afr ? "AFR" : " ";
    // The graph plots the petrol scale: its air/fuel-ratio labels hold for petrol alone.
    state.afrScaleVisible = afr && units.fuel == kMixtureScaleFuel;
    state.lambdaScaleVisible = !afr;
    state.lambdaSymbolVisible = !afr;
    return state;
}

} // namespace uego
