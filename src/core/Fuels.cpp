/*
 * Turns a fuel choice or an air/fuel ratio into the text the user sees, and typed text back into
 * one. Captions and names come from the kFuels table; only Other has its ratio added, which
 * ratioNumberText formats with the caller's decimal symbol. In the other direction, fuelNamed
 * tries the table's names and then falls back on readOtherRatio.
 */
#include "Fuels.h"

#include "Mixture.h"

#include <cstdio>

namespace uego {

namespace {

std::string lowerCaseText(std::string text)
{
    for (char &c : text)
        c = lowerCase(c);
    return text;
}

// The named fuels: every row but Other's.
constexpr std::size_t kNamedFuels = kFuels.size() - 1;

} // namespace

std::string ratioNumberText(double ratio, const std::string &decimalSymbol)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.*f", kOtherRatioDecimals, ratio);
    // With three decimals printed, 12.500 is trimmed to 12.5 and 14.000 to 14.0, while 9.765 stays
    // whole.
    std::string text = buffer;
    // At least one decimal, however round the ratio.
    while (text.size() > 2 && text.back() == '0' && text[text.size() - 2] != '.')
        text.pop_back();
    // The symbol goes in last because the trimming looks for a point; an empty symbol leaves the
    // point.
    const std::size_t point = text.find('.');
    if (point != std::string::npos)
        text.replace(point, 1, decimalSymbol.empty() ? "." : decimalSymbol);
    return text;
}

std::string ratioText(double ratio, const std::string &decimalSymbol)
{
    return ratioNumberText(ratio, decimalSymbol) + ":1";
}

std::string fuelCaption(FuelChoice fuel, const std::string &decimalSymbol)
{
    const std::string caption = fuelFacts(fuel.fuel).caption;
    if (fuel != Fuel::Other)
        return caption;
    return caption + " (" + ratioText(fuel.otherRatio, decimalSymbol) + ")";
}

std::string fuelName(FuelChoice fuel, const std::string &decimalSymbol)
{
    const std::string name = fuelFacts(fuel.fuel).name;
    if (fuel != Fuel::Other)
        return name;
    return name + " (" + ratioText(fuel.otherRatio, decimalSymbol) + ")";
}

std::optional<double> readOtherRatio(const std::string &text, const std::string &decimalSymbol)
{
    const std::optional<double> ratio = readDecimal(text, decimalSymbol, kOtherRatioDecimals);
    // Both limits are themselves accepted: 2.0 and 30.0 pass, 30.001 does not.
    if (!ratio || *ratio < kOtherRatioLowest || *ratio > kOtherRatioHighest)
        return std::nullopt;
    return ratio;
}

std::optional<FuelChoice> fuelNamed(const std::string &text)
{
    const std::string wanted = lowerCaseText(text);
    // The loop ends before Other's row, so its name never matches here and Other needs a ratio.
    for (std::size_t i = 0; i < kNamedFuels; ++i) {
        if (lowerCaseText(kFuels[i].name) == wanted)
            return kFuels[i].fuel;
    }
    if (const std::optional<double> ratio = readOtherRatio(text, "."))
        return FuelChoice::other(*ratio);
    return std::nullopt;
}

std::string fuelNamesText()
{
    std::string text;
    for (std::size_t i = 0; i < kNamedFuels; ++i)
        text += (i == 0 ? "" : ", ") + lowerCaseText(kFuels[i].name);
    return text;
}

} // namespace uego
