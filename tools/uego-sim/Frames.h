#pragma once
// The controller's frame on the wire: sync 0x22, mixture, volts, check.

#include <array>
#include <cstdint>

namespace uego::sim {

inline constexpr std::uint8_t kSync = 0x22;
inline constexpr std::uint8_t kWarmupCode = 254;
// One byte on a 9600-baud 8N1 line: start bit, eight data bits, stop bit.
inline constexpr double kByteSeconds = 10.0 / 9600.0;

// 255 - ((sync + mixture + volts) mod 256).
constexpr std::uint8_t checkByte(std::uint8_t sync, std::uint8_t mixture, std::uint8_t volts)
{
    return static_cast<std::uint8_t>(255 - ((sync + mixture + volts) % 256));
}

constexpr std::array<std::uint8_t, 4> makeFrame(std::uint8_t mixture, std::uint8_t volts)
{
    return {kSync, mixture, volts, checkByte(kSync, mixture, volts)};
}

// The volts byte nearest to a supply voltage (0.0627450976 V per count), within 0..255.
std::uint8_t voltsByteFor(double volts);

} // namespace uego::sim
