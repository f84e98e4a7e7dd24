#pragma once
// The frame decoder: a push parser over the bytes the serial link reads. It takes them in
// whatever pieces they come, each piece stamped with the time it was read, and returns the
// readings of the good frames they complete. Nothing here waits for the line.
//
// A frame is as WireProtocol.h spells it. A second sync directly behind the first becomes the
// sync, once; a third is the mixture byte. Only a frame that passes its check counts:
// - a frame with a wrong check byte is dropped, and the bytes behind its sync are looked at
//   again, so a stray sync byte in front of a frame does not swallow it;
// - a frame whose next byte comes more than 50 ms after the byte before it was cut short by
//   a pause on the line (a loose plug, the controller switched off) and is dropped whole; the
//   byte after the pause starts the hunt for a sync afresh.
// A dropped frame hands nothing on.

#include "Reading.h"
#include "WireProtocol.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace uego {

class FrameDecoder
{
public:
    // The longest pause between two bytes of one frame.
    static constexpr std::int64_t kMaxByteGapMs = 50;

    // Bytes read from the line at `atMs`, milliseconds of a monotonic clock: the readings of
    // the good frames they complete, in the order the frames came.
    std::vector<Reading> push(std::span<const std::uint8_t> bytes, std::int64_t atMs);
    // Forgets the frame begun, if any: the bytes before now and after now do not belong
    // together (the link was lost, the port changed).
    void dropPartialFrame();

private:
    void take(std::uint8_t byte, std::vector<Reading> &readings);
    void endFrame(std::vector<Reading> &readings);

    // The frame begun, as it came off the line: the sync, a second sync if one came, and the
    // bytes behind them.
    std::array<std::uint8_t, 5> m_raw{};
    std::size_t m_rawLength = 0;
    WireFrame m_frame{};
    std::size_t m_frameLength = 0;
    bool m_secondSyncTaken = false;
    std::int64_t m_lastByteMs = 0; // when the last byte was read
};

} // namespace uego
