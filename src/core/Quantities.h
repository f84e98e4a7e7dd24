#pragma once
// Each quantity the program shows, in one table: the air/fuel ratio (of the fuel chosen),
// lambda and the controller's supply voltage. An entry holds the decimals of its values (a
// reading, a limit, a figure of a summary), the text of its unit, and its trend scales: the
// gauge strip's, and the main window's trend graph's dotted grid rows and the labels beside
// it. The readout, the gauge, the bands, the review, its plot, the trend graph and the main
// window's axis labels all read it from here.

#include "Units.h"

#include <array>
#include <cstddef>
#include <span>
#include <string>

namespace uego {

enum class Quantity
{
    AirFuelRatio,
    Lambda,
    Volts,
};

// A span of the gauge's trend strip: the values at its bottom and top edges, the step between
// its ticks and the decimals of their labels.
struct StripSpan
{
    double low = 0.0;
    double high = 0.0;
    double step = 0.0;
    int decimals = 0;
};

// A label of the main window's trend graph, beside it: its text and its box's left edge, top
// edge and width in pixels from the graph's top left corner (it stands left of the graph).
struct GraphLabel
{
    const char *text;
    int left;
    int top;
    int width;
};

// The main window's trend graph plots the air/fuel ratio on the petrol scale, whatever the
// units shown: kGraphTopRatio on its top row down to kGraphBottomRatio at its bottom edge.
// Its grid and labels are those of the units shown; the air/fuel-ratio ones are petrol's.
inline constexpr double kGraphTopRatio = 10.0;
inline constexpr double kGraphBottomRatio = 17.0;

inline constexpr std::array<int, 6> kAfrGraphRows = {28, 57, 86, 114, 143, 171}; // 11 .. 16
inline constexpr std::array<GraphLabel, 8> kAfrGraphLabels = {{
    {"10", -22, -9, 16},
    {"11", -22, 20, 16},
    {"12", -22, 49, 16},
    {"13", -22, 78, 16},
    {"14", -22, 107, 16},
    {"15", -22, 136, 16},
    {"16", -22, 165, 16},
    {"17", -22, 193, 16},
}};
inline constexpr std::array<int, 5> kLambdaGraphRows = {8, 50, 92, 134, 176}; // 0.70 .. 1.1
inline constexpr std::array<GraphLabel, 5> kLambdaGraphLabels = {{
    {"0.70", -32, 2, 28},
    {"0.80", -32, 42, 28},
    {"0.90", -32, 82, 28},
    {"1.0", -24, 122, 20},
    {"1.1", -24, 170, 20},
}};

struct QuantityFacts
{
    Quantity quantity;
    int decimals;     // of a reading, a limit, a figure of a summary
    const char *unit; // "AFR" before the fuel's name, "λ", "V" after a number
    // The gauge's strip: lambda's own; an air/fuel ratio's follows from the fuel's ratio
    // (stripSpan()); none for volts.
    StripSpan strip;
    // The trend graph's dotted rows and the labels beside it; none for volts.
    std::span<const int> graphRows;
    std::span<const GraphLabel> graphLabels;
};

inline constexpr std::array<QuantityFacts, 3> kQuantities = {{
    {Quantity::AirFuelRatio, 1, "AFR", {}, kAfrGraphRows, kAfrGraphLabels},
    {Quantity::Lambda, 2, "\u03bb", {0.7, 1.2, 0.1, 1}, kLambdaGraphRows, kLambdaGraphLabels},
    {Quantity::Volts, 1, "V", {}, {}, {}},
}};

constexpr bool quantitiesInOrder()
{
    for (std::size_t i = 0; i < kQuantities.size(); ++i) {
        if (static_cast<std::size_t>(kQuantities[i].quantity) != i)
            return false;
    }
    return true;
}
static_assert(quantitiesInOrder());

constexpr const QuantityFacts &quantityFacts(Quantity quantity)
{
    return kQuantities[static_cast<std::size_t>(quantity)];
}

constexpr Quantity quantityOf(DisplayMode display)
{
    return display == DisplayMode::Lambda ? Quantity::Lambda : Quantity::AirFuelRatio;
}

constexpr const QuantityFacts &quantityFacts(DisplayMode display)
{
    return quantityFacts(quantityOf(display));
}

// The decimals of a reading in `display`: one for an air/fuel ratio, two for lambda.
constexpr int decimalsOf(DisplayMode display)
{
    return quantityFacts(display).decimals;
}

// The supply voltage with its decimals and unit: "12.5 V".
std::string voltsText(double volts, const std::string &decimalSymbol);

// The span of the gauge's strip in `units`. Lambda has its own. An air/fuel ratio's covers
// the same mixtures at the fuel's ratio, in whole numbers: from the one nearest lambda's low
// end up, in steps of 1, 2 or 5 (whichever is nearest a quarter of lambda's span), to the
// first at or past lambda's high end. Petrol 10 to 18 by 2, methanol 4 to 8 by 1, E85 7 to 12
// by 1.
StripSpan stripSpan(Units units);

} // namespace uego
