// Mixture conversion and its texts. The texts of every byte are checked against a reference
// worked out here in exact rational arithmetic, independent of the floating-point path.
#include "Mixture.h"

#include <algorithm>
#include <cstdint>
#include <gtest/gtest.h>
#include <string>

namespace uego {
namespace {

enum Mode
{
    Petrol,
    Methanol,
    Propane,
    Lambda,
    E85,
    Ethanol,
    Diesel,
    Cng,
    Other, // at 12.5
};
// The modes of the conversion table below, and all of them.
constexpr Mode kTableModes[] = {Petrol, Methanol, Propane, Lambda};
constexpr Mode kModes[] = {Petrol, Methanol, Propane, Lambda, E85, Ethanol, Diesel, Cng, Other};
constexpr const char *kModeNames[] = {"petrol",  "methanol", "propane", "lambda",    "E85",
                                      "ethanol", "diesel",   "CNG",     "other 12.5"};

Units unitsOf(Mode m)
{
    switch (m) {
    case Petrol:
        return {DisplayMode::AirFuelRatio, Fuel::Petrol};
    case Methanol:
        return {DisplayMode::AirFuelRatio, Fuel::Methanol};
    case Propane:
        return {DisplayMode::AirFuelRatio, Fuel::Propane};
    case Lambda:
        return {DisplayMode::Lambda, Fuel::Petrol};
    case E85:
        return {DisplayMode::AirFuelRatio, Fuel::E85};
    case Ethanol:
        return {DisplayMode::AirFuelRatio, Fuel::Ethanol};
    case Diesel:
        return {DisplayMode::AirFuelRatio, Fuel::Diesel};
    case Cng:
        return {DisplayMode::AirFuelRatio, Fuel::Cng};
    case Other:
        return {DisplayMode::AirFuelRatio, FuelChoice::other(12.5)};
    }
    return {};
}

DisplayMode displayOf(Mode m)
{
    return unitsOf(m).display;
}

double convert(int byte, Mode m)
{
    return mixtureValue(static_cast<std::uint8_t>(byte), unitsOf(m));
}

// The exact value as numerator / denominator: the clamped ratio c/10 over 14.7 = c/147,
// times the fuel's own ratio (6.4 = 64/10, 9.765 = 9765/1000, ...) for the other fuels.
struct Rational
{
    std::int64_t num;
    std::int64_t den;
};

Rational exactValue(int byte, Mode m)
{
    const std::int64_t c = std::clamp(byte, 100, 200);
    switch (m) {
    case Petrol:
        return {c, 10};
    case Methanol:
        return {c * 64, 1470};
    case Propane:
        return {c * 155, 1470};
    case Lambda:
        return {c, 147};
    case E85:
        return {c * 9765, 147000};
    case Ethanol:
        return {c * 90, 1470};
    case Diesel:
        return {c * 145, 1470};
    case Cng:
        return {c * 172, 1470};
    case Other:
        return {c * 125, 1470};
    }
    return {0, 1};
}

// The text of num/den with `decimals` places, at most three digits, rounded half up, cut to
// four characters; in integers only.
std::string referenceText(Rational r, int decimals, const std::string &symbol)
{
    const std::int64_t whole = r.num / r.den;
    const int integerDigits = whole == 0 ? 0 : static_cast<int>(std::to_string(whole).size());
    const int places = std::min(decimals, 3 - integerDigits);
    std::int64_t scale = 1;
    for (int i = 0; i < places; ++i)
        scale *= 10;
    const std::int64_t rounded = (2 * r.num * scale + r.den) / (2 * r.den);
    std::string fraction = std::to_string(rounded % scale);
    fraction.insert(0, static_cast<std::size_t>(places) - fraction.size(), '0');
    fraction.append(static_cast<std::size_t>(decimals - places), '0');
    const std::string text = std::to_string(rounded / scale) + symbol + fraction;
    return text.substr(0, 4);
}

struct TableRow
{
    int byte;
    double value[4];
    const char *text[4];
};

// Values to six decimals and texts, in the order petrol, methanol, propane, lambda.
const TableRow kTable[] = {
    {0, {10.000000, 4.353741, 10.544218, 0.680272}, {"10.0", "4.4", "10.5", "0.68"}},
    {100, {10.000000, 4.353741, 10.544218, 0.680272}, {"10.0", "4.4", "10.5", "0.68"}},
    {101, {10.100000, 4.397279, 10.649660, 0.687075}, {"10.1", "4.4", "10.6", "0.69"}},
    {125, {12.500000, 5.442177, 13.180272, 0.850340}, {"12.5", "5.4", "13.2", "0.85"}},
    {136, {13.600000, 5.921088, 14.340136, 0.925170}, {"13.6", "5.9", "14.3", "0.93"}},
    {147, {14.700000, 6.400000, 15.500000, 1.000000}, {"14.7", "6.4", "15.5", "1.00"}},
    {160, {16.000000, 6.965986, 16.870748, 1.088435}, {"16.0", "7.0", "16.9", "1.09"}},
    {199, {19.900000, 8.663946, 20.982993, 1.353741}, {"19.9", "8.7", "21.0", "1.35"}},
    {200, {20.000000, 8.707483, 21.088435, 1.360544}, {"20.0", "8.7", "21.1", "1.36"}},
    {254, {20.000000, 8.707483, 21.088435, 1.360544}, {"20.0", "8.7", "21.1", "1.36"}},
    {255, {20.000000, 8.707483, 21.088435, 1.360544}, {"20.0", "8.7", "21.1", "1.36"}},
};

TEST(Mixture, ConversionTable)
{
    for (const TableRow &row : kTable) {
        for (Mode m : kTableModes) {
            SCOPED_TRACE(std::to_string(row.byte) + " " + kModeNames[m]);
            const double value = convert(row.byte, m);
            EXPECT_NEAR(value, row.value[m], 5e-7);
            EXPECT_EQ(formatReading(value, displayOf(m), "."), row.text[m]);
        }
    }
}

TEST(Mixture, EveryByteInEveryMode)
{
    for (int byte = 0; byte <= 255; ++byte) {
        for (Mode m : kModes) {
            SCOPED_TRACE(std::to_string(byte) + " " + kModeNames[m]);
            const Rational exact = exactValue(byte, m);
            const double value = convert(byte, m);
            EXPECT_NEAR(value, static_cast<double>(exact.num) / exact.den, 1e-12);
            const int decimals = m == Lambda ? 2 : 1;
            const std::string text = formatReading(value, displayOf(m), ".");
            EXPECT_EQ(text, referenceText(exact, decimals, "."));
            // No reachable text needs the cut: the fixed-point form is the same text.
            EXPECT_EQ(fixedPoint(value, decimals, "."), text);
            if (m == Methanol || m == Petrol || m == Propane || m == Lambda) {
                EXPECT_EQ(text.size(), m == Methanol ? 3u : 4u);
            }
        }
    }
}

TEST(Mixture, LambdaIgnoresTheFuel)
{
    for (int byte = 0; byte <= 255; ++byte) {
        const auto b = static_cast<std::uint8_t>(byte);
        const double petrol = mixtureValue(b, Units{DisplayMode::Lambda, Fuel::Petrol});
        EXPECT_EQ(mixtureValue(b, Units{DisplayMode::Lambda, Fuel::Methanol}), petrol);
        EXPECT_EQ(mixtureValue(b, Units{DisplayMode::Lambda, Fuel::Propane}), petrol);
        EXPECT_EQ(mixtureValue(b, Units{DisplayMode::Lambda, Fuel::E85}), petrol);
        EXPECT_EQ(mixtureValue(b, Units{DisplayMode::Lambda, FuelChoice::other(12.5)}), petrol);
    }
}

// What each fuel reads at the bottom of the controller's range (byte 100 and below, 10.0 on
// the petrol scale), at stoichiometric (147) and at the top (200); and lambda whatever fuel.
TEST(Mixture, EachFuelAtTheBottomStoichiometricAndTheTop)
{
    struct Case
    {
        const char *name;
        FuelChoice fuel;
        const char *texts[3]; // bytes 100, 147, 200
    };
    const Case cases[] = {
        {"petrol", Fuel::Petrol, {"10.0", "14.7", "20.0"}},
        {"methanol", Fuel::Methanol, {"4.4", "6.4", "8.7"}},
        {"propane", Fuel::Propane, {"10.5", "15.5", "21.1"}},
        {"E85", Fuel::E85, {"6.6", "9.8", "13.3"}},
        {"ethanol", Fuel::Ethanol, {"6.1", "9.0", "12.2"}},
        {"diesel", Fuel::Diesel, {"9.9", "14.5", "19.7"}},
        {"CNG", Fuel::Cng, {"11.7", "17.2", "23.4"}},
        {"other, 12.5", FuelChoice::other(12.5), {"8.5", "12.5", "17.0"}},
        {"other, 2.0", FuelChoice::other(2.0), {"1.4", "2.0", "2.7"}},
        {"other, 30.0", FuelChoice::other(30.0), {"20.4", "30.0", "40.8"}},
    };
    const int bytes[] = {100, 147, 200};
    const char *lambdaTexts[] = {"0.68", "1.00", "1.36"};
    for (const Case &c : cases) {
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(std::string(c.name) + " byte " + std::to_string(bytes[i]));
            const Reading reading{static_cast<std::uint8_t>(bytes[i]), 12.5, false};
            EXPECT_EQ(readingText(reading, Units{DisplayMode::AirFuelRatio, c.fuel}, "."),
                      c.texts[i]);
            EXPECT_EQ(readingText(reading, Units{DisplayMode::Lambda, c.fuel}, "."),
                      lambdaTexts[i]);
        }
    }
    // Below the bottom, the bottom.
    EXPECT_EQ(
        readingText(Reading{90, 12.5, false}, Units{DisplayMode::AirFuelRatio, Fuel::E85}, ","),
        "6,6");
}

TEST(Mixture, RegionalDecimalSymbol)
{
    EXPECT_EQ(formatReading(convert(147, Petrol), DisplayMode::AirFuelRatio, ","), "14,7");
    EXPECT_EQ(formatReading(convert(147, Lambda), DisplayMode::Lambda, ","), "1,00");
    EXPECT_EQ(fixedPoint(12.549, 1, ","), "12,5");
    // A symbol of several bytes counts as one character in the cut.
    const std::string momayyez = "\xD9\xAB"; // U+066B ARABIC DECIMAL SEPARATOR
    EXPECT_EQ(formatReading(convert(147, Petrol), DisplayMode::AirFuelRatio, momayyez),
              "14" + momayyez + "7");
    EXPECT_EQ(formatReading(convert(147, Lambda), DisplayMode::Lambda, momayyez),
              "1" + momayyez + "00");
    // No symbol set: the point.
    EXPECT_EQ(formatReading(convert(147, Petrol), DisplayMode::AirFuelRatio, ""), "14.7");
}

struct FixedCase
{
    double value;
    int decimals;
    const char *fixed;
    const char *reading; // FormatReading with the same decimals
};

// Rounding halves up to at most three digits in all, carries, padding and the cut.
const FixedCase kFixedCases[] = {
    // voltage texts
    {15.999999, 1, "16.0", "16.0"},
    {9.41, 1, "9.4", "9.4"},
    {0.0627, 1, "0.1", "0.1"},
    {0.0, 1, "0.0", "0.0"},
    {0.04, 1, "0.0", "0.0"},
    // carries that add an integer digit
    {6.965986, 1, "7.0", "7.0"},
    {6.966, 1, "7.0", "7.0"},
    {9.96, 1, "10.0", "10.0"},
    {0.995, 2, "1.00", "1.00"},
    {9.995, 2, "10.00", "10.0"},
    {99.96, 1, "100.0", "100."},
    // fewer places than asked, padded with zeros
    {12.345, 2, "12.30", "12.3"},
    {21.088435, 2, "21.10", "21.1"},
    {1.0, 2, "1.00", "1.00"},
    // decimal halves round up, also where the binary value lies just below the half
    {0.125, 2, "0.13", "0.13"},
    {2.675, 2, "2.68", "2.68"},
    {1.005, 2, "1.01", "1.01"},
    {0.05, 1, "0.1", "0.1"},
    {14.75, 1, "14.8", "14.8"},
    {0.755102, 2, "0.76", "0.76"},
    {0.754999, 2, "0.75", "0.75"},
};

TEST(Mixture, FixedPointAndCut)
{
    for (const FixedCase &c : kFixedCases) {
        SCOPED_TRACE(std::to_string(c.value) + " D=" + std::to_string(c.decimals));
        EXPECT_EQ(fixedPoint(c.value, c.decimals, "."), c.fixed);
        EXPECT_EQ(formatReading(c.value,
                                c.decimals == 1 ? DisplayMode::AirFuelRatio : DisplayMode::Lambda,
                                "."),
                  c.reading);
    }
}

} // namespace
} // namespace uego
