// Feeds arbitrary input to the frame decoder, call after call, and checks what must hold
// after every call whatever the line delivers.
//
// Input: a stream of line events. Every byte is a byte received, except the escape 0xA5:
// 0xA5 0xA5 is the byte 0xA5 received, 0xA5 followed by any other byte (or by nothing) is a
// read that times out. The decoder is called until the stream is used up.
#include "Fakes.h"
#include "Monitor.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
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

    test::FakeView view;
    HeldLink link;
    test::RecordingCanvas canvas;
    test::FakeRecordWriter log;
    RegionalSettings regional;
    Monitor monitor(view, link, canvas, log, regional);
    link.Feed(LineEvents(data, size));

    while (!link.script.empty()) {
        // Run the watchdog out, so that the receive has to reload it and light the lamp.
        for (int tick = 0; tick < 5; ++tick)
            monitor.OnWatchdogTick();
        const int readsBefore = link.reads;
        const bool messageBefore = view.warmupMessageVisible;
        const LampColour warmupLampBefore = view.LampOf(Lamp::Warmup);

        const std::optional<Reading> received = monitor.OnBytesArrived();

        const int reads = link.reads - readsBefore;
        Require(reads >= 1 && reads <= kMostReadsPerCall, "reads out of 1..23");
        Require(link.holdCount == 0, "hold on polling not balanced");
        const FrameDecoder::Frame &good = monitor.Decoder().LastGoodFrame();
        const Reading &reading = monitor.ReadoutState().Latest();
        const bool noFrameYet = good == FrameDecoder::Frame{0, 0, 0, 0};
        Require(noFrameYet ||
                    (good[0] == kSyncByte && good[3] == FrameCheck(good[0], good[1], good[2])),
                "good frame fails its check");
        Require(reading.mixture == good[1], "reading not that of the last good frame");
        Require(reading.supplyVolts == SupplyVoltsFromByte(good[2]),
                "supply voltage not that of the last good frame");
        Require(reading.warmingUp == (reading.mixture == kWarmupCode),
                "warm-up flag not that of the reading");
        // Only a whole frame that passes the check shows a live controller.
        const bool accepted = received && received->frameGood;
        Require((view.LampOf(Lamp::Online) == LampColour::Green) == accepted,
                "online lamp lit by anything but an accepted frame");
        Require((monitor.Watchdog().Remaining() == 5) == accepted,
                "countdown reloaded by anything but an accepted frame");
        if (accepted) {
            Require(view.warmupMessageVisible == reading.warmingUp, "warm-up message out of step");
            Require(view.LampOf(Lamp::Warmup) ==
                        (reading.warmingUp ? LampColour::Green : LampColour::Off),
                    "warm-up lamp out of step");
        } else {
            Require(view.warmupMessageVisible == messageBefore &&
                        view.LampOf(Lamp::Warmup) == warmupLampBefore,
                    "warm-up signs changed by a frame that was not accepted");
        }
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
