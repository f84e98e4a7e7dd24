#include "Mixture.h"

#include "Fuels.h"
#include "Quantities.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace uego {

namespace {

constexpr double kLowestRatio = 10.0;
constexpr double kHighestRatio = 20.0;
// 1 / 14.7: the same double as 0.0680272108843537415.
constexpr double kPerScaleRatio = 1.0 / stoichiometricRatio(kMixtureScaleFuel);

// Significant digits kept before rounding to the decimals shown. Twelve lie far above the
// error of the conversion's few double operations and far below any difference that shows,
// so a value meant as an exact decimal tie (12.345, 2.675) rounds as that tie would.
constexpr int kSignificantDigits = 12;

// A fixed-point text in its two parts, so the cut can count the decimal symbol as one
// character whatever its length in bytes.
struct FixedText
{
    std::string integerPart;
    std::string decimals;
};

FixedText toFixed(double value, int decimals)
{
    if (!std::isfinite(value))
        value = 0.0;
    const bool negative = value < 0.0;
    value = std::fabs(value);

    // The value as kSignificantDigits decimal digits d0 d1 ... and a power of ten: the digit
    // at index i stands for d_i x 10^(exponent - i).
    // (Correctly rounded, as printf's %.11e, without printf's cost.)
    char buffer[64];
    const std::to_chars_result written =
        std::to_chars(buffer, buffer + sizeof buffer - 1, value, std::chars_format::scientific,
                      kSignificantDigits - 1);
    *written.ptr = '\0';
    std::string digits;
    const char *p = buffer;
    for (; *p != '\0' && *p != 'e'; ++p) {
        if (*p >= '0' && *p <= '9')
            digits += *p;
    }
    const int exponent = *p == 'e' ? std::atoi(p + 1) : 0;
    const bool zero = digits.find_first_not_of('0') == std::string::npos;

    // Integer digits of the value (none below 1), and the places it is rounded to: never so
    // many that integer digits and decimals together exceed three.
    const int integerDigits = (zero || exponent < 0) ? 0 : exponent + 1;
    const int places = std::max(0, std::min(decimals, 3 - integerDigits));

    auto digitAt = [&](int power) {
        const int index = exponent - power;
        return (index >= 0 && index < static_cast<int>(digits.size())) ? digits[index] - '0' : 0;
    };

    // The digits' values from the highest integer position (at least the units) down to
    // 10^-places, behind a leading zero that takes a carry. Held as characters: the few digits
    // of a reading or a voltage fit the string itself, with nothing allocated.
    const int highest = std::max(0, integerDigits - 1);
    std::string kept(1, '\0');
    for (int power = highest; power >= -places; --power)
        kept += static_cast<char>(digitAt(power));

    // Halves up: only the first dropped digit decides.
    if (digitAt(-places - 1) >= 5) {
        for (auto it = kept.rbegin(); it != kept.rend(); ++it) {
            if (++*it < 10)
                break;
            *it = 0;
        }
    }

    FixedText text;
    const std::size_t integerCount = kept.size() - static_cast<std::size_t>(places);
    for (std::size_t i = 0; i < integerCount; ++i) {
        if (text.integerPart.empty() && kept[i] == 0)
            continue;
        text.integerPart += static_cast<char>('0' + kept[i]);
    }
    if (text.integerPart.empty())
        text.integerPart = "0";
    for (std::size_t i = integerCount; i < kept.size(); ++i)
        text.decimals += static_cast<char>('0' + kept[i]);
    text.decimals.append(static_cast<std::size_t>(decimals - places), '0');

    const bool roundedToZero =
        text.integerPart == "0" && text.decimals.find_first_not_of('0') == std::string::npos;
    if (negative && !roundedToZero)
        text.integerPart.insert(0, "-");
    return text;
}

const std::string &symbolOrDefault(const std::string &decimalSymbol)
{
    static const std::string kDefaultSymbol = ".";
    return decimalSymbol.empty() ? kDefaultSymbol : decimalSymbol;
}

} // namespace

double mixtureValue(std::uint8_t mixture, Units units)
{
    double ratio = mixture * kMixtureByteScale;
    if (ratio > kHighestRatio)
        ratio = kHighestRatio;
    if (ratio < kLowestRatio)
        ratio = kLowestRatio;

    // Lambda is the petrol-scale ratio over petrol's own; another fuel's ratio is lambda times
    // its own, the product with the reciprocal formed first.
    if (units.display == DisplayMode::Lambda)
        return ratio * kPerScaleRatio;
    if (units.fuel == kMixtureScaleFuel)
        return ratio;
    return (ratio * kPerScaleRatio) * stoichiometricRatio(units.fuel);
}

std::string fixedPoint(double value, int decimals, const std::string &decimalSymbol)
{
    const FixedText text = toFixed(value, std::max(0, decimals));
    return text.integerPart + symbolOrDefault(decimalSymbol) + text.decimals;
}

std::string formatReading(double value, DisplayMode display, const std::string &decimalSymbol)
{
    constexpr std::size_t kMaxCharacters = 4;
    const FixedText text = toFixed(value, decimalsOf(display));

    if (text.integerPart.size() >= kMaxCharacters)
        return text.integerPart.substr(0, kMaxCharacters);
    const std::size_t decimalsKept = kMaxCharacters - text.integerPart.size() - 1;
    return text.integerPart + symbolOrDefault(decimalSymbol) +
           text.decimals.substr(0, decimalsKept);
}

std::string readingText(const Reading &reading, Units units, const std::string &decimalSymbol)
{
    return formatReading(mixtureValue(reading.mixture, units), units.display, decimalSymbol);
}

std::optional<double> readDecimal(const std::string &text, const std::string &decimalSymbol,
                                  int maxDecimals)
{
    constexpr std::size_t kMostWholeDigits = 6;
    const std::string &symbol = symbolOrDefault(decimalSymbol);
    const std::size_t point = text.find(symbol);
    const std::string whole = text.substr(0, point);
    const std::string fraction =
        point == std::string::npos ? std::string() : text.substr(point + symbol.size());
    const auto digits = [](const std::string &part) {
        return std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    if (whole.empty() || whole.size() > kMostWholeDigits || !digits(whole) || !digits(fraction) ||
        fraction.size() > static_cast<std::size_t>(std::max(0, maxDecimals)) ||
        (point != std::string::npos && fraction.empty()))
        return std::nullopt;
    // Whole tenths, hundredths, ... divided once: the double nearest the decimal written.
    std::int64_t scaled = 0;
    double scale = 1.0;
    for (const char c : whole + fraction)
        scaled = scaled * 10 + (c - '0');
    for (std::size_t i = 0; i < fraction.size(); ++i)
        scale *= 10.0;
    return static_cast<double>(scaled) / scale;
}

} // namespace uego
