#pragma once
// Mixture conversion: the mixture byte becomes the air/fuel ratio of the chosen fuel or
// lambda, and such a value becomes the text the readout, the title and the log show.

#include "Reading.h"
#include "Units.h"

#include <cstdint>
#include <optional>
#include <string>

namespace uego {

// The mixture value for `mixture` (air/fuel ratio x 10 on the petrol scale) in `units`.
double mixtureValue(std::uint8_t mixture, Units units);

// Fixed-point text: rounded half up to min(decimals, 3 - integer digits) places, then padded
// with zeros to exactly `decimals` digits after `decimalSymbol`. Never cut.
std::string fixedPoint(double value, int decimals, const std::string &decimalSymbol);

// The reading text: FixedPoint with the decimals of the quantity shown (Quantities.h), cut to
// its first four characters (the decimal symbol counting as one).
std::string formatReading(double value, DisplayMode display, const std::string &decimalSymbol);

// The text of a reading in `units`, as the readout and the data log show it.
std::string readingText(const Reading &reading, Units units, const std::string &decimalSymbol);

// A number as a user writes it: digits, then at most `maxDecimals` digits after
// `decimalSymbol` (a point when empty); no sign, space, exponent or group separator, and no
// symbol without digits either side. Nothing for any other text.
std::optional<double> readDecimal(const std::string &text, const std::string &decimalSymbol,
                                  int maxDecimals);

} // namespace uego
