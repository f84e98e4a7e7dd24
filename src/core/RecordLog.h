#pragma once
// The data log as the monitor drives it: START and STOP, one record per sample tick, the close
// at exit, and what its group on the window shows; the form of its files, the records kept
// from before START, and logging started without the dialog.

#include "LogFormat.h"
#include "MonitorView.h"

#include <cstdint>
#include <string>

namespace uego {

// The Log menu's "Keep the Last Minute".
inline constexpr int kLastMinuteSeconds = 60;

// What a sample tick hands the log: a live reading's text, the sample clock's time of the
// tick, and whether a mark falls on it.
struct SampleRecord
{
    std::string reading;
    std::int64_t atMs = 0;
    bool marked = false;
};

// What became of a record.
struct RecordTaken
{
    bool failed = false;   // its write failed, which ends the log (and the tick)
    int markNumber = 0;    // a mark on it was written to the log as "Mark N"; 0 otherwise
    bool markKept = false; // a mark on it was kept with the records before START
    std::string timeText;  // with a mark: the record's time of day as the log writes it
};

class RecordLog
{
public:
    virtual ~RecordLog() = default;

    // START: asks the user for the file.
    virtual void start() = 0;
    // The window's key for the log, when not logging: once logging has been started from the
    // command line, a fresh dated file in the folder of the last log, without the dialog;
    // otherwise START.
    virtual void startFromKey() = 0;
    // Logging started from the command line: `path` is the file to create, which must not be
    // there yet, or a folder for a fresh dated name in it.
    virtual void startAt(const std::string &path) = 0;
    // The file the user confirmed for the log: created, and the log starts.
    virtual void create(const std::string &path) = 0;
    // STOP.
    virtual void stop() = 0;
    // At exit: closes an open log; the state is left as it is, unless the close fails, which
    // ends the log as any failed write does.
    virtual void closeAtExit() = 0;

    // A log is being written: each sample tick with a live reading appends one record.
    virtual bool logging() const = 0;
    // The sample clock's time at each tick, whether a reading is live or not.
    virtual void clockTick(std::int64_t nowMs) = 0;
    // One live reading: appended while logging; otherwise kept for the next log while the
    // pre-record is on.
    virtual RecordTaken takeRecord(const SampleRecord &record) = 0;

    // The form of the files created from now on (classic until chosen).
    virtual void setLayout(LogLayout layout) = 0;
    virtual LogLayout layout() const = 0;
    // Keeps the records of the last `seconds` before START (0: off).
    virtual void setPreRecord(int seconds) = 0;

    virtual LogState state() const = 0;
};

} // namespace uego
