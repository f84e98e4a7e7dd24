#include "link/FrameDecoder.h"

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

FrameResult ReceiveFrame(MonitorState &state, SerialLink &link, MonitorView &view)
{
    link.HoldPolling();

    // Every read delivers into this byte; a read that times out leaves it as it was, so a
    // time-out on the very first read counts as a byte other than the sync.
    std::uint8_t frameByte = 0;
    int reads = 0;
    do {
        link.ReadOneByte(frameByte);
        ++reads;
    } while (frameByte != kSyncByte && reads != kSyncHuntReads);

    // A sync that arrives as the last read of the hunt is not taken.
    const bool frameRead = frameByte == kSyncByte && reads != kSyncHuntReads;
    // A read behind the sync that times out leaves the previous byte in place: such a frame
    // was cut short and can pass the check by chance (22 9F + silence), so it is never taken.
    bool cutShort = false;
    const auto readFrameByte = [&] {
        if (!link.ReadOneByte(frameByte))
            cutShort = true;
        return frameByte;
    };
    if (frameRead) {
        state.SyncByte = kSyncByte;
        state.AfrByte = readFrameByte();
        if (state.AfrByte == kSyncByte) {
            // A second sync directly behind the first becomes the sync; a third one does not.
            state.SyncByte = kSyncByte;
            state.AfrByte = readFrameByte();
        }
        state.VoltsByte = readFrameByte();
        state.CheckByte = readFrameByte();
    }

    link.ResumePolling();

    if (!frameRead)
        return FrameResult::NoFrame;

    state.ExpectedCheck = FrameCheck(state.SyncByte, state.AfrByte, state.VoltsByte);
    if (cutShort || state.CheckByte != state.ExpectedCheck) {
        // A bad frame is dropped without a word; the last good one stands in for it. It says
        // nothing about the controller: the lamps, the readouts, the warm-up state and the
        // link countdown stay as the last good frame left them.
        state.SyncByte = state.GoodSyncByte;
        state.AfrByte = state.GoodAfrByte;
        state.VoltsByte = state.GoodVoltsByte;
        state.CheckByte = state.GoodCheckByte;
        return FrameResult::Rejected;
    }

    state.GoodSyncByte = state.SyncByte;
    state.GoodAfrByte = state.AfrByte;
    state.GoodVoltsByte = state.VoltsByte;
    state.GoodCheckByte = state.CheckByte;
    state.SupplyVolts = SupplyVoltsFromByte(state.VoltsByte);

    if (state.AfrByte == kWarmupCode) {
        view.SetWarmupMessageVisible(true);
        state.WarmingUp = true;
        view.SetLamp(Lamp::Warmup, LampColour::Green);
    } else {
        view.SetWarmupMessageVisible(false);
        state.WarmingUp = false;
        view.SetLamp(Lamp::Warmup, LampColour::Off);
        view.SetVoltsDisplayEnabled(true);
        view.SetDigitalDisplayEnabled(true);
    }

    // Only a frame that passed the check shows the controller is there.
    view.SetLamp(Lamp::Online, LampColour::Green);
    state.OnlineCountdown = kOnlineReload;
    return FrameResult::Accepted;
}

} // namespace uego
