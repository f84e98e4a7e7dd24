// Feeds arbitrary lines to the frame decoder, in pieces cut at arbitrary points, and checks
// what must hold whatever the line delivers.
//
// Input: a line of bytes and pauses. Every byte is a byte received, except the escape 0xA5:
// 0xA5 0xA5 is the byte 0xA5 received; 0xA5 n with n below 0x80 is a pause of n ms before the
// next byte; 0xA5 n with n from 0x80 up (but not 0xA5) is a silence long enough for the
// watchdog to run out; a lone 0xA5 at the end is nothing.
//
// The line goes, read by read (a read ends at a pause), to the monitor's logic, and to bare
// decoders in pieces of one byte, in pieces whose lengths come from the input itself, and
// whole. All of them must find the same frames, which are exactly those a plain scan of the
// line finds.
#include "Fakes.h"
#include "Monitor.h"
#include "WireProtocol.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

namespace {

using namespace uego;

constexpr std::uint8_t kEscape = 0xA5;

void require(bool condition, const char *what)
{
    if (!condition) {
        std::fprintf(stderr, "frame decoder fuzz: %s\n", what);
        std::abort();
    }
}

struct TimedByte
{
    std::uint8_t byte;
    std::int64_t atMs;
    bool afterWatchdog; // the watchdog ran out just before this byte
};

std::vector<TimedByte> lineOf(const std::uint8_t *data, std::size_t size)
{
    std::vector<TimedByte> line;
    line.reserve(size);
    std::int64_t now = 0;
    bool watchdog = false;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] != kEscape) {
            line.push_back({data[i], now, watchdog});
            watchdog = false;
        } else if (i + 1 < size) {
            const std::uint8_t next = data[++i];
            if (next == kEscape) {
                line.push_back({kEscape, now, watchdog});
                watchdog = false;
            } else if (next < 0x80) {
                now += next;
            } else {
                now += 1250;
                watchdog = true;
            }
        }
    }
    return line;
}

// Mixture and volts of each reading found.
using Found = std::vector<std::pair<std::uint8_t, double>>;

// The rules written as a scan over the whole line: from each sync, the frame behind it (a
// second sync taking its place once) if its bytes come without a pause of more than 50 ms
// or a watchdog run out; a good frame is taken whole, a bad one moves the scan one byte on, a
// cut one moves it to the byte after the pause.
Found scan(const std::vector<TimedByte> &line)
{
    Found found;
    std::size_t i = 0;
    while (i < line.size()) {
        if (line[i].byte != kSyncByte) {
            ++i;
            continue;
        }
        WireFrame frame{kSyncByte, 0, 0, 0};
        std::size_t length = 1;
        bool secondSync = false;
        std::size_t j = i + 1;
        bool cut = false;
        for (; j < line.size() && length < 4; ++j) {
            if (line[j].afterWatchdog || line[j].atMs - line[j - 1].atMs > 50) {
                cut = true;
                break;
            }
            if (length == 1 && line[j].byte == kSyncByte && !secondSync) {
                secondSync = true;
                continue;
            }
            frame[length++] = line[j].byte;
        }
        if (cut) {
            i = j;
            continue;
        }
        if (length < 4)
            break; // the line ends inside the frame
        if (frame[3] == frameCheck(frame[0], frame[1], frame[2])) {
            found.emplace_back(frame[1], supplyVoltsFromByte(frame[2]));
            i = j;
        } else {
            ++i;
        }
    }
    return found;
}

void add(Found &found, const std::vector<Reading> &readings)
{
    for (const Reading &reading : readings) {
        require(reading.warmingUp == (reading.mixture == kWarmupCode), "warm-up flag wrong");
        found.emplace_back(reading.mixture, reading.supplyVolts);
    }
}

// A bare decoder fed in pieces: a piece ends at a change of time, at a watchdog run out, and
// where `pieceEnds` says so.
template <class Ends> Found decode(const std::vector<TimedByte> &line, Ends pieceEnds)
{
    FrameDecoder decoder;
    Found found;
    std::vector<std::uint8_t> piece;
    piece.reserve(line.size());
    std::int64_t at = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const bool newRead = line[i].atMs != at || line[i].afterWatchdog;
        if (!piece.empty() && (newRead || pieceEnds(i))) {
            add(found, decoder.push(piece, at));
            piece.clear();
        }
        if (line[i].afterWatchdog)
            decoder.dropPartialFrame();
        at = line[i].atMs;
        piece.push_back(line[i].byte);
    }
    add(found, decoder.push(piece, at));
    return found;
}

// The monitor's logic over the same line, read by read, beside a bare decoder fed the same
// reads: only a read holding a good frame lights the lamp or changes the warm-up signs.
void checkMonitor(const std::vector<TimedByte> &line)
{
    test::MonitorRig<> rig;
    rig.openPort();
    FrameDecoder decoder;
    const test::FakeView &view = rig.view;
    std::vector<std::uint8_t> read;
    read.reserve(line.size());
    std::size_t i = 0;
    while (i < line.size()) {
        if (line[i].afterWatchdog) {
            // Five ticks run out any count: the link is lost and a frame begun dropped.
            rig.watchdogTicks(5);
            require(view.lampOf(Lamp::Online) == LampColour::Off, "the link outlived the watchdog");
            decoder.dropPartialFrame();
        }
        read.clear();
        const std::int64_t at = line[i].atMs;
        do
            read.push_back(line[i++].byte);
        while (i < line.size() && line[i].atMs == at && !line[i].afterWatchdog);

        const bool messageBefore = view.warmupMessageVisible;
        const LampColour warmupLampBefore = view.lampOf(Lamp::Warmup);
        const LampColour onlineBefore = view.lampOf(Lamp::Online);
        rig.nowMs = at;
        rig.push(read);
        const std::vector<Reading> readings = decoder.push(read, at);

        if (!readings.empty()) {
            require(view.lampOf(Lamp::Online) == LampColour::Green, "online lamp not lit");
            require(view.warmupMessageVisible == (readings.back().mixture == kWarmupCode),
                    "warm-up message out of step");
        } else {
            require(view.lampOf(Lamp::Online) == onlineBefore &&
                        view.warmupMessageVisible == messageBefore &&
                        view.lampOf(Lamp::Warmup) == warmupLampBefore,
                    "lamps or warm-up signs changed by a read without a good frame");
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::vector<TimedByte> line = lineOf(data, size);
    const Found scanned = scan(line);

    const Found whole = decode(line, [](std::size_t) { return false; });
    const Found byByte = decode(line, [](std::size_t) { return true; });
    // Piece lengths from the input's own bytes, 1 to 8.
    std::size_t left = 0;
    const Found pieces = decode(line, [&](std::size_t i) {
        if (left > 0 && --left > 0)
            return false;
        left = 1 + line[i].byte % 8;
        return true;
    });

    require(byByte == scanned, "readings differ from the scan's");
    require(whole == scanned, "whole reads give other readings than byte by byte");
    require(pieces == scanned, "pieces give other readings than byte by byte");

    checkMonitor(line);
    return 0;
}
