#pragma once
// The frame decoder: a push parser over the bytes the serial link reads. It takes them in
// whatever pieces they come, each piece stamped with the time it was read, and returns the
// readings of the good frames they complete. Nothing here waits for the line.
//
// A frame is a sync 0x22, the mixture, the volts and a check byte (255 less the 8-bit sum of
// the other three). A second sync directly behind the first becomes the sync, once; a third
// is the mixture byte. Only a frame that passes its check counts:
// - a frame with a wrong check byte is dropped, and the bytes behind its sync are looked at
//   again, so a stray 0x22 in front of a frame does not swallow it;
// - a frame whose next byte comes more than 50 ms after the byte before it was cut short by
//   a pause on the line (a loose plug, the controller switched off) and is dropped whole; the
//   byte after the pause starts the hunt for a sync afresh.
// A dropped frame changes nothing: the last good frame stands.

#include "Reading.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace uego {

inline constexpr std::uint8_t kSyncByte = 0x22;

// The check byte the controller sends after sync, mixture and volts.
std::uint8_t frameCheck(std::uint8_t sync, std::uint8_t mixture, std::uint8_t volts);

// Supply voltage in volts from the volts byte (0.0627450976 V per count).
double supplyVoltsFromByte(std::uint8_t voltsByte);

// What the decoder made of the bytes of one push.
struct DecodeResult
{
    std::vector<Reading> readings; // of the good frames completed, in the order they came
    int badChecks = 0;             // frames dropped for a wrong check byte
    int cutShort = 0;              // frames dropped for a pause inside them
};

class FrameDecoder
{
public:
    using Frame = std::array<std::uint8_t, 4>; // sync, mixture, volts, check

    // The longest pause between two bytes of one frame.
    static constexpr std::int64_t kMaxByteGapMs = 50;

    // Bytes read from the line at `atMs`, milliseconds of a monotonic clock.
    DecodeResult push(std::span<const std::uint8_t> bytes, std::int64_t atMs);
    // Forgets the frame begun, if any: the bytes before now and after now do not belong
    // together (the link was lost, the port changed).
    void dropPartialFrame();

    // The last frame that passed its check; all zero before the first.
    const Frame &lastGoodFrame() const { return m_good; }

private:
    void take(std::uint8_t byte, DecodeResult &result);
    void endFrame(DecodeResult &result);

    Frame m_good{};
    // The frame begun, as it came off the line: the sync, a second sync if one came, and the
    // bytes behind them.
    std::array<std::uint8_t, 5> m_raw{};
    std::size_t m_rawLength = 0;
    Frame m_frame{};
    std::size_t m_frameLength = 0;
    bool m_secondSyncTaken = false;
    std::int64_t m_lastByteMs = 0; // when the last byte was read
};

} // namespace uego
