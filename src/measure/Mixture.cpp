/*
 * Returns 0 as the mixture value and empty text for every reading.
 */
#include "measure/Mixture.h"

namespace uego {
double CalcUego(std::uint8_t, std::int32_t, std::int32_t) { return 0; }
std::string FixedPoint(double, int, const std::string &) { return {}; }
std::string FormatReading(double, std::int32_t, const std::string &) { return {}; }
} // namespace uego
