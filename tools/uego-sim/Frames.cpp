/*
 * Turns a supply voltage into the frame's volts byte: 13.8 V / 0.0627451 is 219.94, so 220.
 */
#include "Frames.h"

#include <algorithm>
#include <cmath>

namespace uego::sim {

std::uint8_t voltsByteFor(double volts)
{
    constexpr double kVoltsPerCount = 0.019607843 * 3.2;
    const double counts = std::round(volts / kVoltsPerCount);
    return static_cast<std::uint8_t>(std::clamp(counts, 0.0, 255.0));
}

} // namespace uego::sim
