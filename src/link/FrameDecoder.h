#pragma once
// The frame decoder: reads one SensorFrame (sync 0x22, mixture, volts, check) straight from
// the link each time the port's poll finds bytes waiting, and publishes the last good frame,
// the supply voltage, the warm-up flag and the link countdown in MonitorState. Bytes that do
// not make a good frame (noise, a frame cut short, a bad check byte) change nothing.

#include "app/MonitorState.h"
#include "app/MonitorView.h"
#include "link/SerialLink.h"

#include <cstdint>

namespace uego {

inline constexpr std::uint8_t kSyncByte = 0x22;
inline constexpr std::uint8_t kWarmupCode = 254;
inline constexpr int kSyncHuntReads = 20;        // a sync must be among the first 19 reads
inline constexpr std::int32_t kOnlineReload = 5; // OnlineTimer ticks before the link is lost

// The check byte the controller sends after sync, mixture and volts.
std::uint8_t FrameCheck(std::uint8_t sync, std::uint8_t mixture, std::uint8_t volts);

// Supply voltage in volts from the volts byte (0.0627450976 V per count).
double SupplyVoltsFromByte(std::uint8_t voltsByte);

enum class FrameResult
{
    NoFrame,  // no sync among the first 19 reads
    Rejected, // cut short by a read that timed out, or a bad check byte
    Accepted,
};

// One call of the receive handler. On return the four current frame bytes equal the four
// good ones. Makes at most 23 reads. Only an accepted frame lights the online lamp, reloads
// the link countdown and touches the warm-up state and the readouts.
FrameResult ReceiveFrame(MonitorState &state, SerialLink &link, MonitorView &view);

} // namespace uego
