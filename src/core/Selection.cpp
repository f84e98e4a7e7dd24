#include "Selection.h"

#include "Fuels.h"
#include "Quantities.h"

namespace uego {

UnitsState unitsState(Units units, const std::string &decimalSymbol)
{
    UnitsState state;
    state.fuel = units.fuel.fuel;
    state.display = units.display;
    state.fuelCaption = fuelCaption(units.fuel, decimalSymbol);
    const bool afr = units.display == DisplayMode::AirFuelRatio;
    // Lambda is the same for every fuel: no fuel caption, no fuel menu, no ratio scale.
    state.fuelCaptionVisible = afr;
    state.fuelMenuEnabled = afr;
    state.quantityCaption = afr ? "Air Fuel Ratio" : "Lambda";
    state.graphAxisCaption = afr ? quantityFacts(Quantity::AirFuelRatio).unit : " ";
    // The graph plots the petrol scale: its air/fuel-ratio labels hold for petrol alone.
    state.afrScaleVisible = afr && units.fuel == kMixtureScaleFuel;
    state.lambdaScaleVisible = !afr;
    state.lambdaSymbolVisible = !afr;
    return state;
}

} // namespace uego
