#pragma once
// The frame decoder: reads one frame (sync 0x22, mixture, volts, check) straight from the
// link each time the port's poll finds bytes waiting, and turns it into a Reading. A frame
// that fails its check, or was cut short by a read that timed out, is dropped without a
// word: the reading is then the last good frame's, marked as not good.

#include "Reading.h"
#include "SerialLink.h"

#include <array>
#include <cstdint>
#include <optional>

namespace uego {

inline constexpr std::uint8_t kSyncByte = 0x22;
inline constexpr int kSyncHuntReads = 20; // a sync must be among the first 19 reads

// The check byte the controller sends after sync, mixture and volts.
std::uint8_t FrameCheck(std::uint8_t sync, std::uint8_t mixture, std::uint8_t volts);

// Supply voltage in volts from the volts byte (0.0627450976 V per count).
double SupplyVoltsFromByte(std::uint8_t voltsByte);

class FrameDecoder
{
public:
    using Frame = std::array<std::uint8_t, 4>; // sync, mixture, volts, check

    // Reads one frame while holding the link's poll; makes at most 23 reads. Nothing when no
    // sync was found among the first 19 reads.
    std::optional<Reading> Receive(SerialLink &link);

    // The last frame that passed its check; all zero before the first.
    const Frame &LastGoodFrame() const { return m_good; }

private:
    Frame m_good{};
};

} // namespace uego
