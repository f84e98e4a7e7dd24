#include "LogTestSupport.h"

#include <cstdint>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <system_error>

namespace uego::test {

namespace {

std::string utf8(const std::filesystem::path &path)
{
    const std::u8string name = path.u8string();
    return std::string(name.begin(), name.end());
}

std::string makeTempFolder()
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
            return utf8(folder);
    }
    throw std::runtime_error("cannot make a folder in " + utf8(base));
}

} // namespace

TempDir::TempDir() : m_path(makeTempFolder()) {}

TempDir::~TempDir()
{
    std::error_code ignored;
    std::filesystem::remove_all(pathOf(m_path), ignored);
}

std::filesystem::path pathOf(const std::string &utf8)
{
    return std::filesystem::path(
        std::u8string(reinterpret_cast<const char8_t *>(utf8.data()), utf8.size()));
}

std::string readFile(const std::string &path)
{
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
    view.dialogAnswer = path;
    log.start();
    if (log.logging())
        expected = kHeader;
}

bool LogHarness::tick(const std::string &reading)
{
    // Recorded before the call: ticks that run inside an error report come after this one.
    if (log.logging())
        expected += formatTimeOfDay(clock.time, regional) + "," + reading + "\r\n";
    const bool written = log.writeRecord(reading);
    clock.time.second = (clock.time.second + 1) % 60;
    return written;
}

std::string LogHarness::observed() const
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

std::string wholeBlocksOf(const std::string &expected)
{
    // The log file is written out in blocks of 128 bytes.
    return expected.substr(0, expected.size() / 128 * 128);
}

} // namespace uego::test
