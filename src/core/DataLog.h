#pragma once
// The CSV data log: START, STOP, one record per sample tick, and the close at exit.
// States: Idle and Logging. It owns its file, the file's name and its state.
//
// A write that fails (a record's write-out, the write-out at STOP or at exit) ends the log at
// once: the file is cut back to its last whole record and closed, the log is Idle again, the
// bell rings once and one message tells what happened, to which file, up to when the file
// holds records and what to do. Nothing more is written until the next START.

#include "MonitorView.h"
#include "RecordLog.h"
#include "RegionalSettings.h"
#include "TextLogFile.h"
#include "TimeOfDay.h"

#include <string>

namespace uego {

class DataLog final : public RecordLog
{
public:
    // Writes through `file` where given (it must outlive the log), otherwise the system's own.
    DataLog(UserDialogs &dialogs, const TimeSource &clock, const RegionalSettings &regional,
            platform::WritableFile *file = nullptr);

    // RecordLog
    void start() override;
    void create(const std::string &path) override;
    void stop() override;
    void closeAtExit() override;
    bool logging() const override { return m_logging; }
    bool writeRecord(const std::string &reading) override;
    // The elapsed time in the status text is read from the clock at each call.
    LogState state() const override;

private:
    void endOnFailure(int error);

    UserDialogs &m_dialogs;
    const TimeSource &m_clock;
    const RegionalSettings &m_regional;
    TextLogFile m_file;
    std::string m_fileName;
    std::string m_lastLogPath; // of the last log that was created
    bool m_logging = false;
    TimeOfDay m_startedAt{};
    std::string m_failure; // the short form of what ended the last log, until the next START
};

// The name of the file at `path` (UTF-8), without its folders.
std::string fileNameOf(const std::string &path);
// Hours, minutes and seconds from `from` to `to` on the clock, as H:MM:SS; a log running past
// midnight goes on counting.
std::string elapsedText(const TimeOfDay &from, const TimeOfDay &to);

} // namespace uego
