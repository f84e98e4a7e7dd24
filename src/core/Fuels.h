#pragma once
// Everything the program knows of a fuel, in one table: its entry in the "Fuel Type" menu (the
// review offers the same), its names below the readout, in a summary, on the gauge and on the
// command line, and the air/fuel ratio at which it burns completely. The readout, the review,
// the menus, the gauge, the command line and the emulator all read it from here. Other is the
// ratio the user gives, within kOtherRatioLowest to kOtherRatioHighest.

#include "Units.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace uego {

struct FuelFacts
{
    Fuel fuel;
    const char *menuEntry;      // the "Fuel Type" entry's objectName
    const char *menuCaption;    // its caption, and the review's choice of fuel
    char menuKey;               // the caption's letter that chooses the entry from the keyboard
    const char *caption;        // below the readout
    const char *name;           // in a summary, on the gauge, and for --fuel in any case
    double stoichiometricRatio; // air/fuel ratio of complete burning; 0 for Other: the user's
};

inline constexpr std::array<FuelFacts, 8> kFuels = {{
    {Fuel::Petrol, "Petrol2", "Petrol (Gasoline)", 'P', "Petrol/Gasoline", "petrol", 14.7},
    {Fuel::Methanol, "Methanol1", "Methanol/Alcohol", 'M', "Methanol/Alcohol", "methanol", 6.4},
    {Fuel::Propane, "Propane1", "Propane (LPG)", 'r', "Propane/LPG", "propane", 15.5},
    {Fuel::E85, "E85Fuel1", "E85", 'E', "E85", "E85", 9.765},
    {Fuel::Ethanol, "Ethanol1", "Ethanol (E100)", 't', "Ethanol/E100", "ethanol", 9.0},
    {Fuel::Diesel, "Diesel1", "Diesel", 'D', "Diesel", "diesel", 14.5},
    {Fuel::Cng, "Cng1", "CNG (Natural Gas)", 'C', "CNG/Natural Gas", "CNG", 17.2},
    {Fuel::Other, "OtherFuel1", "Other\u2026", 'O', "Other", "other", 0.0},
}};

// The stoichiometric ratios a user may give for Other, and the decimals kept of one.
inline constexpr double kOtherRatioLowest = 2.0;
inline constexpr double kOtherRatioHighest = 30.0;
inline constexpr int kOtherRatioDecimals = 3;

// The table in the order of the enumeration, so a fuel finds its row by its value; each menu
// key a letter of its caption, no two alike whatever their case.
constexpr char lowerCase(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
constexpr bool fuelTableSound()
{
    for (std::size_t i = 0; i < kFuels.size(); ++i) {
        if (static_cast<std::size_t>(kFuels[i].fuel) != i)
            return false;
        if (std::string_view(kFuels[i].menuCaption).find(kFuels[i].menuKey) ==
            std::string_view::npos)
            return false;
        for (std::size_t j = 0; j < i; ++j) {
            if (lowerCase(kFuels[j].menuKey) == lowerCase(kFuels[i].menuKey))
                return false;
        }
    }
    return kFuels.back().fuel == Fuel::Other;
}
static_assert(fuelTableSound());

constexpr const FuelFacts &fuelFacts(Fuel fuel)
{
    return kFuels[static_cast<std::size_t>(fuel)];
}

// The fuel's own ratio, or the one the user gave for Other.
constexpr double stoichiometricRatio(FuelChoice fuel)
{
    return fuel == Fuel::Other ? fuel.otherRatio : fuelFacts(fuel.fuel).stoichiometricRatio;
}

// The controller's mixture byte is the air/fuel ratio on the petrol scale, in tenths: lambda
// is that ratio over petrol's, and another fuel's ratio is lambda times its own.
inline constexpr Fuel kMixtureScaleFuel = Fuel::Petrol;
inline constexpr double kMixtureByteScale = 0.1;

// A stoichiometric ratio's number: "12.5", "9.765", "14.0" (one to kOtherRatioDecimals
// decimals, as many as it has), with `decimalSymbol`; and as the user reads it, "12.5:1".
std::string ratioNumberText(double ratio, const std::string &decimalSymbol);
std::string ratioText(double ratio, const std::string &decimalSymbol);

// Below the readout: the table's caption, or "Other (12.5:1)".
std::string fuelCaption(FuelChoice fuel, const std::string &decimalSymbol);
// In a summary and a picture's title: the table's name, or "other (12.5:1)".
std::string fuelName(FuelChoice fuel, const std::string &decimalSymbol);

// A ratio for Other as the user types it: digits with at most kOtherRatioDecimals after
// `decimalSymbol`, from kOtherRatioLowest to kOtherRatioHighest; nothing otherwise.
std::optional<double> readOtherRatio(const std::string &text, const std::string &decimalSymbol);

// --fuel's value: a fuel's name in any case (petrol, e85, cng, ...), or a ratio for Other
// written with a point; nothing otherwise.
std::optional<FuelChoice> fuelNamed(const std::string &text);
// The names --fuel takes, in the menu's order, in lower case: "petrol, methanol, ...".
std::string fuelNamesText();

} // namespace uego
