#pragma once
// The controller's frame on the wire, as the monitor decodes it and the emulator sends it: a
// sync byte, the mixture byte, the volts byte and a check byte (255 less the 8-bit sum of the
// other three). The mixture byte is the air/fuel ratio x 10 on the petrol scale, or the
// warm-up code while the sensor warms up; the volts byte counts the supply voltage.

#include <array>
#include <cstdint>

namespace uego {

inline constexpr std::uint8_t kSyncByte = 0x22;
inline constexpr std::uint8_t kWarmupCode = 254; // mixture byte while the sensor warms up

using WireFrame = std::array<std::uint8_t, 4>; // sync, mixture, volts, check

// The check byte the controller sends after sync, mixture and volts.
constexpr std::uint8_t frameCheck(std::uint8_t sync, std::uint8_t mixture, std::uint8_t volts)
{
    const auto sum = static_cast<std::uint8_t>(sync + mixture + volts);
    return static_cast<std::uint8_t>(255 - sum);
}

// The frame the controller sends for a mixture byte and a volts byte.
constexpr WireFrame makeFrame(std::uint8_t mixture, std::uint8_t volts)
{
    return {kSyncByte, mixture, volts, frameCheck(kSyncByte, mixture, volts)};
}

// Supply voltage in volts from the volts byte.
double supplyVoltsFromByte(std::uint8_t voltsByte);

// The volts byte nearest to a supply voltage, within 0..255.
std::uint8_t voltsByteFor(double volts);

} // namespace uego
