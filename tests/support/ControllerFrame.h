#pragma once
// The controller's frame as the tests write and read it, spelled out here rather than taken
// from the code under test: sync 0x22, the mixture byte, the volts byte, and a check byte that
// brings the sum of the four to 255 (mod 256).

#include <cstdint>
#include <vector>

namespace uego::test {

constexpr std::uint8_t checkByteFor(std::uint8_t mixture, std::uint8_t volts)
{
    return static_cast<std::uint8_t>(255 - ((0x22 + mixture + volts) & 0xFF));
}

inline std::vector<std::uint8_t> controllerFrame(std::uint8_t mixture, std::uint8_t volts)
{
    return {0x22, mixture, volts, checkByteFor(mixture, volts)};
}

} // namespace uego::test
