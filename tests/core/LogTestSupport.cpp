#include "LogTestSupport.h"

#include <cstdint>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <system_error>

namespace uego::test {

namespace {

std::string Utf8(const std::filesystem::path &path)
{
    const std::u8string name = path.u8string();
    return std::string(name.begin(), name.end());
}

std::string MakeTempFolder()
{
    namespace fs = std::filesystem;
    const fs::path base = fs::temp_directory_path();
    std::random_device seed;
    std::mt19937 random(seed());
    std::uniform_int_distribution<std::uint32_t> digits(0, 0xffffff);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const fs::path folder = base / ("uego-log-" + std::to_string(digits(random)));
        std::error_code error;
        if (fs::create_directory(folder, error))
            return Utf8(folder);
    }
    throw std::runtime_error("cannot make a folder in " + Utf8(base));
}

} // namespace

TempDir::TempDir() : m_path(MakeTempFolder()) {}

TempDir::~TempDir()
{
    std::error_code ignored;
    std::filesystem::remove_all(PathOf(m_path), ignored);
}

std::filesystem::path PathOf(const std::string &utf8)
{
    return std::filesystem::path(
        std::u8string(reinterpret_cast<const char8_t *>(utf8.data()), utf8.size()));
}

std::string ReadFile(const std::string &path)
{
    std::ifstream in(PathOf(path), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void WriteFile(const std::string &path, const std::string &bytes)
{
    std::ofstream out(PathOf(path), std::ios::binary | std::ios::trunc);
    out << bytes;
}

long long FileSize(const std::string &path)
{
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(PathOf(path), error);
    return error ? -1 : static_cast<long long>(size);
}

LogHarness::LogHarness()
{
    // A 24-hour clock with leading zero: every record of a four-character reading is
    // "hh:mm:ss,14.7" plus CR LF, 15 bytes.
    regional.TwentyFourHour = true;
    regional.HourLeadingZero = true;
}

void LogHarness::Start(const std::optional<std::string> &path)
{
    view.dialogAnswer = path;
    log.start();
    if (log.logging())
        expected = kHeader;
}

bool LogHarness::Tick(const std::string &reading)
{
    // Recorded before the call: ticks that run inside an error report come after this one.
    if (log.logging())
        expected += FormatTimeOfDay(clock.now, regional) + "," + reading + "\r\n";
    const bool written = log.writeRecord(reading);
    clock.now.Second = (clock.now.Second + 1) % 60;
    return written;
}

std::string LogHarness::Observed() const
{
    // The data-log group as the window shows the log's state.
    FakeView window;
    window.showLog(log.state());
    const LampColour lamp = window.lampOf(Lamp::LogToDisk);
    return std::string("Logging=") + (log.logging() ? "yes" : "no") +
           " file=" + (log.fileOpen() ? "open" : "closed") + " lamp=" +
           (lamp == LampColour::Off     ? "off"
            : lamp == LampColour::Green ? "green"
                                        : "red") +
           " START=" + (window.logStartEnabled ? "on" : "off") +
           " STOP=" + (window.logStopEnabled ? "on" : "off");
}

std::string WholeBlocksOf(const std::string &expected)
{
    // The log file is written out in blocks of 128 bytes.
    return expected.substr(0, expected.size() / 128 * 128);
}

} // namespace uego::test
