#pragma once
// What one frame from the controller says, as the decoder hands it on to the watchdog, the
// readout, the trend graph and the data log.

#include <cstdint>

namespace uego {

struct Reading
{
    std::uint8_t mixture = 0; // air/fuel ratio x 10 on the petrol scale, or kWarmupCode
    double supplyVolts = 0.0; // a double holds the 40-bit mantissa the readout needs
    bool warmingUp = false;   // the controller reports warm-up (the mixture byte kWarmupCode)
};

} // namespace uego
