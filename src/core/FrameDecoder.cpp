#include "FrameDecoder.h"

namespace uego {

namespace {

Reading readingOf(const WireFrame &frame)
{
    Reading reading;
    reading.mixture = frame[1];
    reading.supplyVolts = supplyVoltsFromByte(frame[2]);
    reading.warmingUp = reading.mixture == kWarmupCode;
    return reading;
}

} // namespace

std::vector<Reading> FrameDecoder::push(std::span<const std::uint8_t> bytes, std::int64_t atMs)
{
    std::vector<Reading> readings;
    if (bytes.empty())
        return readings;
    // The bytes of one read share its time stamp: only the first of them can come after a
    // pause.
    if (m_rawLength > 0 && atMs - m_lastByteMs > kMaxByteGapMs)
        dropPartialFrame();
    m_lastByteMs = atMs;
    for (const std::uint8_t byte : bytes)
        take(byte, readings);
    return readings;
}

void FrameDecoder::dropPartialFrame()
{
    m_rawLength = 0;
    m_frameLength = 0;
    m_secondSyncTaken = false;
}

void FrameDecoder::take(std::uint8_t byte, std::vector<Reading> &readings)
{
    if (m_rawLength == 0) {
        if (byte != kSyncByte)
            return; // noise between frames
        m_raw[0] = byte;
        m_rawLength = 1;
        m_frame[0] = byte;
        m_frameLength = 1;
        m_secondSyncTaken = false;
        return;
    }

    m_raw[m_rawLength++] = byte;
    if (m_frameLength == 1 && byte == kSyncByte && !m_secondSyncTaken) {
        m_secondSyncTaken = true; // this sync takes the place of the first
        return;
    }
    m_frame[m_frameLength++] = byte;
    if (m_frameLength == m_frame.size())
        endFrame(readings);
}

void FrameDecoder::endFrame(std::vector<Reading> &readings)
{
    const std::array<std::uint8_t, 5> raw = m_raw;
    const std::size_t rawLength = m_rawLength;
    dropPartialFrame();

    if (m_frame[3] == frameCheck(m_frame[0], m_frame[1], m_frame[2])) {
        readings.push_back(readingOf(m_frame));
        return;
    }
    // The sync was not one, or the frame was hit by noise: a sync may hide among the bytes
    // behind it. Each look goes at least one byte further, so this ends.
    for (std::size_t i = 1; i < rawLength; ++i)
        take(raw[i], readings);
}

} // namespace uego
