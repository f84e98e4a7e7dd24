// The fuels: their names where the user meets them, the stoichiometric ratio of each, and
// Other's ratio as the user writes it (the dialog in the regional decimal symbol, --fuel with a
// point) and reads it back.
#include "Fuels.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace uego {
namespace {

// Tables of cases run the fuel functions in both directions: from a FuelChoice to its ratio,
// caption and name, and from text back to a ratio or a choice. Text in the regional decimal symbol
// goes through readOtherRatio, while fuelNamed takes a name or a ratio with a point; refused text
// comes back as an empty optional. The tests share no state, so they can run in any order.
TEST(Fuels, NamesAndRatios)
{
    struct Case
    {
        FuelChoice fuel;
        double ratio;
        const char *caption; // below the readout
        const char *name;    // in a summary and a picture's title
    };
    // The ratio in Other's text keeps at least one decimal and as many more as it needs: 30.0
    // gives "30.0", 14.08 keeps two and 9.765 keeps three.
    const Case cases[] = {
        {Fuel::Petrol, 14.7, "Petrol/Gasoline", "petrol"},
        {Fuel::Methanol, 6.4, "Methanol/Alcohol", "methanol"},
        {Fuel::Propane, 15.5, "Propane/LPG", "propane"},
        {Fuel::E85, 9.765, "E85", "E85"},
        {Fuel::Ethanol, 9.0, "Ethanol/E100", "ethanol"},
        {Fuel::Diesel, 14.5, "Diesel", "diesel"},
        {Fuel::Cng, 17.2, "CNG/Natural Gas", "CNG"},
        {FuelChoice::other(12.5), 12.5, "Other (12.5:1)", "other (12.5:1)"},
        {FuelChoice::other(9.765), 9.765, "Other (9.765:1)", "other (9.765:1)"},
        {FuelChoice::other(14.08), 14.08, "Other (14.08:1)", "other (14.08:1)"},
        {FuelChoice::other(30.0), 30.0, "Other (30.0:1)", "other (30.0:1)"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(stoichiometricRatio(c.fuel), c.ratio);
        EXPECT_EQ(fuelCaption(c.fuel, "."), c.caption);
        EXPECT_EQ(fuelName(c.fuel, "."), c.name);
    }
    EXPECT_EQ(fuelCaption(FuelChoice::other(12.5), ","), "Other (12,5:1)");
    EXPECT_EQ(fuelName(FuelChoice::other(2.0), ","), "other (2,0:1)");
    // A choice is its fuel: Other whatever its ratio.
    EXPECT_TRUE(FuelChoice::other(12.5) == Fuel::Other);
    // Between two choices the ratio counts as well, so 12.5 and 12.6 differ although both equal
    // Fuel::Other.
    EXPECT_FALSE(FuelChoice::other(12.5) == FuelChoice::other(12.6));
    EXPECT_TRUE(FuelChoice(Fuel::E85) == Fuel::E85);
}

TEST(Fuels, OthersRatioAsTheUserTypesIt)
{
    struct Case
    {
        const char *text;
        const char *decimalSymbol;
        std::optional<double> ratio;
    };
    // Both limits are accepted, and trailing zeros may fill the three decimals, as in "30.000".
    // The Arabic case is split into two literals because a hex escape takes in every hex digit
    // after it: written in one piece, \xAB would swallow the "08".
    const Case cases[] = {
        {"12.5", ".", 12.5},
        {"12,5", ",", 12.5},
        {"2", ".", 2.0},
        {"2.0", ".", 2.0},
        {"30", ".", 30.0},
        {"30.000", ".", 30.0},
        {"9.765", ".", 9.765},
        {"14\xD9\xAB"
         "08",
         "\xD9\xAB", 14.08}, // U+066B ARABIC DECIMAL SEPARATOR
        // Outside 2.0 to 30.0, more than three decimals, or no plain number.
        {"1.999", ".", std::nullopt},
        {"30.001", ".", std::nullopt},
        {"0", ".", std::nullopt},
        {"9.7654", ".", std::nullopt},
        {"12,5", ".", std::nullopt},
        {"12.5", ",", std::nullopt},
        {"", ".", std::nullopt},
        {"12.", ".", std::nullopt},
        {".5", ".", std::nullopt},
        {"-12.5", ".", std::nullopt},
        {"+12.5", ".", std::nullopt},
        {" 12.5", ".", std::nullopt},
        {"1e1", ".", std::nullopt},
        {"12.5:1", ".", std::nullopt},
        {"12.5.1", ".", std::nullopt},
        {"1000000012.5", ".", std::nullopt},
    };
    for (const Case &c : cases) {
        // Wrapping the first text in std::string makes + join the parts; two plain char pointers
        // cannot be added.
        SCOPED_TRACE(std::string(c.text) + " with " + c.decimalSymbol);
        const std::optional<double> ratio = readOtherRatio(c.text, c.decimalSymbol);
        // ASSERT rather than EXPECT, because the dereference below needs a value in both. A
        // mismatch ends the whole test, leaving later cases unchecked.
        ASSERT_EQ(ratio.has_value(), c.ratio.has_value());
        if (c.ratio) {
            EXPECT_DOUBLE_EQ(*ratio, *c.ratio);
        }
    }
}

// --fuel's value: a name in any case, or a ratio with a point.
TEST(Fuels, NamedOnTheCommandLine)
{
    struct Case
    {
        const char *text;
        std::optional<FuelChoice> fuel;
    };
    // "other" is no name here, since it would leave the ratio unsaid; the ratio itself selects it.
    // "31" is a plain number but lies above the limit of 30.0.
    const Case cases[] = {
        {"petrol", FuelChoice(Fuel::Petrol)},
        {"methanol", FuelChoice(Fuel::Methanol)},
        {"propane", FuelChoice(Fuel::Propane)},
        {"e85", FuelChoice(Fuel::E85)},
        {"E85", FuelChoice(Fuel::E85)},
        {"ethanol", FuelChoice(Fuel::Ethanol)},
        {"diesel", FuelChoice(Fuel::Diesel)},
        {"cng", FuelChoice(Fuel::Cng)},
        {"CNG", FuelChoice(Fuel::Cng)},
        {"Petrol", FuelChoice(Fuel::Petrol)},
        {"12.5", FuelChoice::other(12.5)},
        {"9.765", FuelChoice::other(9.765)},
        {"other", std::nullopt},
        {"gasoline", std::nullopt},
        {"e10", std::nullopt},
        {"12,5", std::nullopt},
        {"31", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        // This compares optionals: two empty ones are equal, and two filled ones are equal when
        // their choices are, ratio included.
        EXPECT_EQ(fuelNamed(c.text), c.fuel);
    }
    EXPECT_EQ(fuelNamesText(), "petrol, methanol, propane, e85, ethanol, diesel, cng");
}

TEST(Fuels, RatioTexts)
{
    // ratioText adds ":1" to the number, and ratioNumberText gives the number alone.
    EXPECT_EQ(ratioText(12.5, "."), "12.5:1");
    EXPECT_EQ(ratioText(9.765, ","), "9,765:1");
    EXPECT_EQ(ratioText(14.0, "."), "14.0:1");
    EXPECT_EQ(ratioText(14.08, "."), "14.08:1");
    EXPECT_EQ(ratioNumberText(2.0, "."), "2.0");
    EXPECT_EQ(ratioNumberText(14.7, ","), "14,7");
}

} // namespace
} // namespace uego
