#pragma once
// What one frame from the controller says, as the decoder hands it on to the watchdog, the
// readout, the trend graph and the data log.

#include <cstdint>

namespace uego {

inline constexpr std::uint8_t kWarmupCode = 254; // mixture byte while the sensor warms up

struct Reading
{
    std::uint8_t mixture = 0; // air/fuel ratio x 10 on the petrol scale, or kWarmupCode
    double supplyVolts = 0.0; // a double holds the 40-bit mantissa the readout needs
    bool warmingUp = false;   // the controller reports warm-up (mixture byte 254)
};

} // namespace uego
