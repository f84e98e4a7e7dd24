// Feeds arbitrary input to the frame decoder, call after call, and checks what must hold
// after every call whatever the line delivers.
//
// Input: a stream of line events. Every byte is a byte received, except the escape 0xA5:
// 0xA5 0xA5 is the byte 0xA5 received, 0xA5 followed by any other byte (or by nothing) is a
// read that times out. The decoder is called until the stream is used up.
#include "Fakes.h"
#include "link/FrameDecoder.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using uego::test::ScriptedLink;

constexpr std::uint8_t kEscape = 0xA5;
constexpr int kMostReadsPerCall = 23;

void Require(bool condition, const char *what)
{
    if (!condition) {
        std::fprintf(stderr, "frame decoder fuzz: %s\n", what);
        std::abort();
    }
}

// Refuses a read outside the decoder's hold on polling, and remembers which reads timed out.
class HeldLink : public ScriptedLink
{
public:
    bool ReadOneByte(std::uint8_t &byte) override
    {
        Require(holdCount > 0, "read while polling was not held");
        const bool got = ScriptedLink::ReadOneByte(byte);
        timedOut.push_back(!got);
        return got;
    }
    std::vector<bool> timedOut; // one entry per read
};

std::vector<int> LineEvents(const std::uint8_t *data, std::size_t size)
{
    std::vector<int> events;
    events.reserve(size);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] != kEscape) {
            events.push_back(data[i]);
        } else if (i + 1 < size && data[i + 1] == kEscape) {
            events.push_back(kEscape);
            ++i;
        } else {
            events.push_back(ScriptedLink::kTimeout);
            ++i;
        }
    }
    return events;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace uego;

    MonitorState state;
    test::FakeView view;
    HeldLink link;
    link.Feed(LineEvents(data, size));

    while (!link.script.empty()) {
        const int readsBefore = link.reads;
        state.OnlineCountdown = 0;
        view.SetLamp(Lamp::Online, LampColour::Off);

        const FrameResult result = ReceiveFrame(state, link, view);

        const int reads = link.reads - readsBefore;
        Require(reads >= 1 && reads <= kMostReadsPerCall, "reads out of 1..23");
        Require(link.holdCount == 0, "hold on polling not balanced");
        Require(state.SyncByte == state.GoodSyncByte && state.AfrByte == state.GoodAfrByte &&
                    state.VoltsByte == state.GoodVoltsByte &&
                    state.CheckByte == state.GoodCheckByte,
                "current frame differs from the last good one");
        const bool noFrameYet = state.GoodSyncByte == 0 && state.GoodAfrByte == 0 &&
                                state.GoodVoltsByte == 0 && state.GoodCheckByte == 0;
        Require(noFrameYet ||
                    (state.GoodSyncByte == kSyncByte &&
                     state.GoodCheckByte ==
                         FrameCheck(state.GoodSyncByte, state.GoodAfrByte, state.GoodVoltsByte)),
                "good frame fails its check");
        Require(state.SupplyVolts == SupplyVoltsFromByte(state.VoltsByte),
                "supply voltage not that of the current frame");
        Require(state.WarmingUp == (state.AfrByte == kWarmupCode),
                "warm-up flag not that of the current frame");
        Require(view.warmupMessageVisible == state.WarmingUp, "warm-up message out of step");
        Require(view.LampOf(Lamp::Warmup) ==
                    (state.WarmingUp ? LampColour::Green : LampColour::Off),
                "warm-up lamp out of step");
        // Only a whole frame that passes the check shows a live controller.
        const bool accepted = result == FrameResult::Accepted;
        Require((view.LampOf(Lamp::Online) == LampColour::Green) == accepted,
                "online lamp lit by anything but an accepted frame");
        Require((state.OnlineCountdown == kOnlineReload) == accepted,
                "countdown reloaded by anything but an accepted frame");
        if (accepted) {
            // The three bytes behind the sync all arrived: none of the last three reads
            // timed out.
            Require(reads >= 4, "accepted with fewer than four reads");
            const auto end = link.timedOut.end();
            Require(std::find(end - 3, end, true) == end, "accepted a frame cut short");
        }
    }
    return 0;
}
