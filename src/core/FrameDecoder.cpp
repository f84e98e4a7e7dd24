#include "FrameDecoder.h"

namespace uego {

namespace {

// Volts per count of the volts byte: 5/255 cut to nine decimals, times the divider ratio.
constexpr double kVoltsPerCount = 0.019607843;
constexpr double kDividerRatio = 3.2;

} // namespace

std::uint8_t FrameCheck(std::uint8_t sync, std::uint8_t mixture, std::uint8_t volts)
{
    const auto sum = static_cast<std::uint8_t>(sync + mixture + volts);
    return static_cast<std::uint8_t>(255 - sum);
}

double SupplyVoltsFromByte(std::uint8_t voltsByte)
{
    return voltsByte * kVoltsPerCount * kDividerRatio;
}

std::optional<Reading> FrameDecoder::Receive(SerialLink &link)
{
    link.HoldPolling();

    // Every read delivers into this byte; a read that times out leaves it as it was, so a
    // time-out on the very first read counts as a byte other than the sync.
    std::uint8_t byte = 0;
    int reads = 0;
    do {
        link.ReadOneByte(byte);
        ++reads;
    } while (byte != kSyncByte && reads != kSyncHuntReads);

    // A sync that arrives as the last read of the hunt is not taken.
    const bool found = byte == kSyncByte && reads != kSyncHuntReads;
    // A read behind the sync that times out leaves the previous byte in place: such a frame
    // was cut short and can pass the check by chance (22 9F + silence), so it is never taken.
    bool cutShort = false;
    const auto readFrameByte = [&] {
        if (!link.ReadOneByte(byte))
            cutShort = true;
        return byte;
    };
    Frame frame{kSyncByte, 0, 0, 0};
    if (found) {
        frame[1] = readFrameByte();
        if (frame[1] == kSyncByte) {
            // A second sync directly behind the first becomes the sync; a third one does not.
            frame[1] = readFrameByte();
        }
        frame[2] = readFrameByte();
        frame[3] = readFrameByte();
    }

    link.ResumePolling();

    if (!found)
        return std::nullopt;

    const bool good = !cutShort && frame[3] == FrameCheck(frame[0], frame[1], frame[2]);
    if (good)
        m_good = frame;

    Reading reading;
    reading.mixture = m_good[1];
    reading.supplyVolts = SupplyVoltsFromByte(m_good[2]);
    reading.warmingUp = reading.mixture == kWarmupCode;
    reading.frameGood = good;
    return reading;
}

} // namespace uego
