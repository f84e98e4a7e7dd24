#pragma once
// Mixture conversion: the mixture byte becomes the air/fuel ratio of the chosen fuel or
// lambda, and such a value becomes the text the readout, the title and the log show.

#include <cstdint>
#include <string>

namespace uego {

// The mixture value for `afrByte` (air/fuel ratio x 10 on the petrol scale).
double CalcUego(std::uint8_t afrByte, std::int32_t displayMode, std::int32_t fuelType);

// Fixed-point text: rounded half up to min(decimals, 3 - integer digits) places, then padded
// with zeros to exactly `decimals` digits after `decimalSymbol`. Never cut.
std::string FixedPoint(double value, int decimals, const std::string &decimalSymbol);

// The reading text: FixedPoint with one decimal for displayMode 1, two otherwise, cut to its
// first four characters (the decimal symbol counting as one).
std::string FormatReading(double value, std::int32_t displayMode, const std::string &decimalSymbol);

} // namespace uego
