#include "WireProtocol.h"

#include <algorithm>
#include <cmath>

namespace uego {

namespace {

// Volts per count of the volts byte: 5/255 cut to nine decimals, times the divider ratio
// (0.0627450976 V a count).
constexpr double kVoltsPerCount = 0.019607843;
constexpr double kDividerRatio = 3.2;

} // namespace

double supplyVoltsFromByte(std::uint8_t voltsByte)
{
    return voltsByte * kVoltsPerCount * kDividerRatio;
}

std::uint8_t voltsByteFor(double volts)
{
    const double counts = std::round(volts / (kVoltsPerCount * kDividerRatio));
    return static_cast<std::uint8_t>(std::clamp(counts, 0.0, 255.0));
}

} // namespace uego
