/*
 * Byte-exact file helpers and a harness that predicts a data log's file while the real log writes
 * it. start() and tick() build `expected` from the same clock and settings the log uses, so a test
 * can compare it with what readFile() returns.
 */
#include "LogTestSupport.h"

#include "LogFormat.h"

#include <cstdint>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <system_error>

namespace uego::test {

std::filesystem::path pathOf(const std::string &utf8)
{
    return std::filesystem::path(
        std::u8string(reinterpret_cast<const char8_t *>(utf8.data()), utf8.size()));
}

std::string readFile(const std::string &path)
{
    // Binary mode keeps CR LF as written; a file that cannot be opened reads as an empty string.
    std::ifstream in(pathOf(path), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void writeFile(const std::string &path, const std::string &bytes)
{
    std::ofstream out(pathOf(path), std::ios::binary | std::ios::trunc);
    out << bytes;
}

long long fileSize(const std::string &path)
{
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(pathOf(path), error);
    return error ? -1 : static_cast<long long>(size);
}

LogHarness::LogHarness()
{
    // A 24-hour clock with leading zero: every record of a four-character reading is
    // "hh:mm:ss,14.7" plus CR LF, 15 bytes.
    regional.twentyFourHour = true;
    regional.hourLeadingZero = true;
}

void LogHarness::start(const std::optional<std::string> &path)
{
    log.start();
    if (path)
        log.create(*path);
    // A cancelled or failed start leaves `expected` alone; a successful one replaces the previous
    // log's bytes.
    if (log.logging())
        expected = kHeader;
}

bool LogHarness::tick(const std::string &reading)
{
    // Built before the clock moves, so both sides carry the same time.
    if (log.logging())
        expected += formatTimeOfDay(clock.time, regional) + "," + reading + "\r\n";
    const bool written = writeRecord(log, reading);
    // Only the seconds turn over: 14:05:59 is followed by 14:05:00.
    clock.time.second = (clock.time.second + 1) % 60;
    return written;
}

std::string LogHarness::observed() const
{
    // The data-log group as the window shows the log's state.
    FakeView window;
    window.showLog(log.state());
    const LampColour lamp = window.lampOf(Lamp::LogToDisk);
    // The wording has to match kIdle and kLogging character for character.
    return std::string("Logging=") + (log.logging() ? "yes" : "no") +
           " file=" + (log.state().fileOpen ? "open" : "closed") + " lamp=" +
           (lamp == LampColour::Off     ? "off"
            : lamp == LampColour::Green ? "green"
                                        : "red") +
           " START=" + (window.logStartEnabled ? "on" : "off") +
           " STOP=" + (window.logStopEnabled ? "on" : "off");
}

// The 38-byte header and seven 15-byte records make 143 bytes, of which 128 are returned; under
// 128 gives an empty string.
std::string wholeBlocksOf(const std::string &expected)
{
    // The log file is written out in blocks of 128 bytes.
    return expected.substr(0, expected.size() / 128 * 128);
}

} // namespace uego::test
