#pragma once
// The user's choice of what the readout shows: air/fuel ratio of a fuel, or lambda.

namespace uego {

enum class DisplayMode
{
    AirFuelRatio,
    Lambda,
};

// The fuels of the "Fuel Type" menu, in its order (Fuels.h has what is known of each).
enum class Fuel
{
    Petrol,
    Methanol,
    Propane,
    E85,
    Ethanol,
    Diesel,
    Cng,
    Other, // a stoichiometric ratio the user gives: only as FuelChoice::other(ratio)
};

// A fuel as chosen: one of the table's, or Other with the stoichiometric ratio the user gave.
// A named fuel is a choice by itself, and a choice compares equal to the fuel it names, so
// `units.fuel == Fuel::Petrol` reads as before.
struct FuelChoice
{
    Fuel fuel = Fuel::Petrol;
    double otherRatio = 0.0; // Fuel::Other's stoichiometric ratio; 0 for a named fuel

    constexpr FuelChoice() = default;
    constexpr FuelChoice(Fuel named) : fuel(named) {} // NOLINT(google-explicit-constructor)

    static constexpr FuelChoice other(double ratio)
    {
        FuelChoice choice(Fuel::Other);
        choice.otherRatio = ratio;
        return choice;
    }

    friend constexpr bool operator==(const FuelChoice &, const FuelChoice &) = default;
    friend constexpr bool operator==(const FuelChoice &choice, Fuel named)
    {
        return choice.fuel == named;
    }
};

struct Units
{
    DisplayMode display = DisplayMode::AirFuelRatio;
    FuelChoice fuel;

    friend constexpr bool operator==(const Units &, const Units &) = default;
};

} // namespace uego
