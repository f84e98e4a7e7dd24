#pragma once
// The user's choice of what the readout shows: air/fuel ratio of a fuel, or lambda.

namespace uego {

enum class DisplayMode
{
    AirFuelRatio,
    Lambda,
};

enum class Fuel
{
    Petrol,
    Methanol,
    Propane,
};

struct Units
{
    DisplayMode display = DisplayMode::AirFuelRatio;
    Fuel fuel = Fuel::Petrol;
};

} // namespace uego
