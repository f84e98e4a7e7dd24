#pragma once
// Drives a scenario along its own line time and reads frames back out of the bytes.

#include "ControllerFrame.h"
#include "Scenario.h"

#include <cstdint>
#include <vector>

namespace uego::sim::test {

// One byte on the 9600-baud line: a start bit, eight data bits and a stop bit.
inline constexpr double kSecondsPerByte = 10.0 / 9600.0;
// The mixture byte of a controller still warming up.
inline constexpr std::uint8_t kWarmingUp = 254;

struct Sent
{
    double t = 0.0; // line time at which the burst begins
    Burst burst;
};

// The bursts of the first `seconds` of line time.
inline std::vector<Sent> drive(Scenario &scenario, double seconds)
{
    std::vector<Sent> out;
    double t = 0.0;
    while (t < seconds - 1e-9) { // not one more for a rounding error
        std::optional<Burst> burst = scenario.next(t);
        if (!burst)
            break;
        const double length =
            static_cast<double>(burst->bytes.size()) * kSecondsPerByte + burst->silenceAfter;
        out.push_back({t, std::move(*burst)});
        t += length;
    }
    return out;
}

struct DecodedFrame
{
    std::uint8_t mixture = 0;
    std::uint8_t volts = 0;
    bool checkOk = false;
};

// Frames as a receiver finds them: hunt for the sync byte, take the three bytes behind it.
inline std::vector<DecodedFrame> decode(const std::vector<std::uint8_t> &bytes)
{
    std::vector<DecodedFrame> frames;
    std::size_t i = 0;
    while (i + 4 <= bytes.size()) {
        if (bytes[i] != 0x22) {
            ++i;
            continue;
        }
        frames.push_back({bytes[i + 1], bytes[i + 2],
                          bytes[i + 3] == uego::test::checkByteFor(bytes[i + 1], bytes[i + 2])});
        i += 4;
    }
    return frames;
}

inline std::vector<std::uint8_t> concat(const std::vector<Sent> &sent)
{
    std::vector<std::uint8_t> bytes;
    for (const Sent &s : sent)
        bytes.insert(bytes.end(), s.burst.bytes.begin(), s.burst.bytes.end());
    return bytes;
}

} // namespace uego::sim::test
