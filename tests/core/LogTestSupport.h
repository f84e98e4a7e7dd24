#pragma once
// Shared pieces of the data-log tests: scratch folders, a settable clock, and a harness that
// drives a data log over real files. Paths are UTF-8.

#include "DataLog.h"
#include "Fakes.h"
#include "TempFolder.h"
#include "TimeOfDay.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>

namespace uego::test {

// The path of a UTF-8 name, also where the system's narrow names are not UTF-8 (Windows).
std::filesystem::path pathOf(const std::string &utf8);
std::string readFile(const std::string &path);
void writeFile(const std::string &path, const std::string &bytes);
long long fileSize(const std::string &path); // -1 when there is no such file
// The files and other objects the process holds open: descriptors, or handles on Windows.
int openDescriptorCount();

class FakeClock : public TimeSource
{
public:
    TimeOfDay now() const override { return time; }
    TimeOfDay time{14, 5, 8};
};

// The log's states as the user sees them, plus the flag behind them and whether the log holds
// its file open.
inline const std::string kIdle = "Logging=no file=closed lamp=off START=on STOP=off";
inline const std::string kLogging = "Logging=yes file=open lamp=green START=off STOP=on";

inline const std::string kHeader = "Brolin UEGO datalog\r\nTime,AFR/LAMBDA\r\n";

// A data log over a FakeView and a FakeClock, writing real files. `expected` is every byte
// handed to the log, in order: what the file has to hold once the log is closed.
struct LogHarness
{
    LogHarness();

    // START, and the dialog confirming `path` (nothing: the user cancels).
    void start(const std::optional<std::string> &path);
    void stop() { log.stop(); }
    // One sample tick's record; the clock then moves on by a second.
    bool tick(const std::string &reading = "14.7");
    std::string observed() const;

    FakeView view;
    FakeClock clock;
    RegionalSettings regional;
    DataLog log{view, clock, regional};
    std::string expected;
};

// The largest prefix of `expected` that whole 128-byte blocks hold.
std::string wholeBlocksOf(const std::string &expected);

// START with a path that cannot be created: what the user is told (without the full stop).
struct CreateFault
{
    const char *name;
    std::string (*arrange)(const TempFolder &dir); // makes the fault, returns the path to confirm
    const char *message;
};

class CreateFaultTest : public testing::TestWithParam<CreateFault>, public LogHarness
{
protected:
    TempFolder m_dir;
};

} // namespace uego::test
