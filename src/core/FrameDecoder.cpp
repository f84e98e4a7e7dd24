#include "FrameDecoder.h"

namespace uego {

namespace {

// Volts per count of the volts byte: 5/255 cut to nine decimals, times the divider ratio.
constexpr double kVoltsPerCount = 0.019607843;
constexpr double kDividerRatio = 3.2;

Reading readingOf(const FrameDecoder::Frame &frame)
{
    Reading reading;
    reading.mixture = frame[1];
    reading.supplyVolts = supplyVoltsFromByte(frame[2]);
    reading.warmingUp = reading.mixture == kWarmupCode;
    return reading;
}

} // namespace

std::uint8_t frameCheck(std::uint8_t sync, std::uint8_t mixture, std::uint8_t volts)
{
    const auto sum = static_cast<std::uint8_t>(sync + mixture + volts);
    return static_cast<std::uint8_t>(255 - sum);
}

double supplyVoltsFromByte(std::uint8_t voltsByte)
{
    return voltsByte * kVoltsPerCount * kDividerRatio;
}

DecodeResult FrameDecoder::push(std::span<const std::uint8_t> bytes, std::int64_t atMs)
{
    DecodeResult result;
    if (bytes.empty())
        return result;
    // The bytes of one read share its time stamp: only the first of them can come after a
    // pause.
    if (m_rawLength > 0 && atMs - m_lastByteMs > kMaxByteGapMs) {
        dropPartialFrame();
        ++result.cutShort;
    }
    m_lastByteMs = atMs;
    for (const std::uint8_t byte : bytes)
        take(byte, result);
    return result;
}

void FrameDecoder::dropPartialFrame()
{
    m_rawLength = 0;
    m_frameLength = 0;
    m_secondSyncTaken = false;
}

void FrameDecoder::take(std::uint8_t byte, DecodeResult &result)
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
        endFrame(result);
}

void FrameDecoder::endFrame(DecodeResult &result)
{
    const std::array<std::uint8_t, 5> raw = m_raw;
    const std::size_t rawLength = m_rawLength;
    dropPartialFrame();

    if (m_frame[3] == frameCheck(m_frame[0], m_frame[1], m_frame[2])) {
        m_good = m_frame;
        result.readings.push_back(readingOf(m_good));
        return;
    }
    ++result.badChecks;
    // The sync was not one, or the frame was hit by noise: a sync may hide among the bytes
    // behind it. Each look goes at least one byte further, so this ends.
    for (std::size_t i = 1; i < rawLength; ++i)
        take(raw[i], result);
}

} // namespace uego
