#pragma once
// The CSV data log: START, STOP, one record per sample tick, and the close at exit.
// States: Idle and Logging. It owns its file, the file's name and its state, the form of its
// files, the marks' numbers in each file (from 1), and the records kept before START (the
// pre-record ring), which a log begins with.
//
// Started from the command line (startAt) it needs no dialog: a file that is not there yet, or
// a fresh dated name (uego-YYYY-MM-DD-HHMMSS.csv) in a folder; a name taken already is never
// replaced. From then on the window's key starts a fresh dated file in the folder of the last
// log, again without the dialog.
//
// A write that fails (a record's write-out, the write-out at STOP or at exit) ends the log at
// once: the file is cut back to its last whole record and closed, the log is Idle again, the
// bell rings once and one message tells what happened, to which file, up to when the file
// holds records and what to do. Nothing more is written until the next START.

#include "MonitorView.h"
#include "PreRecordRing.h"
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
    void startFromKey() override;
    void startAt(const std::string &path) override;
    void create(const std::string &path) override;
    void stop() override;
    void closeAtExit() override;
    bool logging() const override { return m_logging; }
    void clockTick(std::int64_t nowMs) override;
    // The record's time of day is the clock's at the call.
    RecordTaken takeRecord(const SampleRecord &record) override;
    void setLayout(LogLayout layout) override { m_layout = layout; }
    LogLayout layout() const override { return m_layout; }
    void setPreRecord(int seconds) override;
    // The elapsed time in the status text is read from the clock at each call.
    LogState state() const override;

    const PreRecordRing &preRecord() const { return m_kept; }

private:
    // Creates the file at `path` (replacing one there, or only a new one) and starts the log
    // with the records kept before START. False when it cannot be created, which is reported.
    bool open(const std::string &path, bool replace);
    // The log at `path` begins, or the failure to create it (`createError`) is reported.
    bool begin(const std::string &path, int createError);
    void startDated();
    // One record into the file; 0 or the error of its write.
    int write(const TimeOfDay &time, std::string_view reading, std::int64_t atMs, bool marked,
              int &markNumber);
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
    LogLayout m_layout = LogLayout::Classic;
    bool m_withoutDialog = false; // started from the command line: the key needs no dialog
    std::string m_folder;         // where the key's dated files go
    PreRecordRing m_kept;
    int m_marks = 0;               // marks written to the file
    std::int64_t m_firstAtMs = -1; // sample time of the file's first record; -1: none yet
};

// The name of the file at `path` (UTF-8), without its folders.
std::string fileNameOf(const std::string &path);
// The folder of the file at `path`: "." for a bare name.
std::string folderOf(const std::string &path);
// The name of a log started without the dialog at `time` (its date too):
// uego-YYYY-MM-DD-HHMMSS.csv; with `attempt` above 1, uego-YYYY-MM-DD-HHMMSS-2.csv and so on.
std::string datedLogName(const TimeOfDay &time, int attempt = 1);
// Hours, minutes and seconds from `from` to `to` on the clock, as H:MM:SS; a log running past
// midnight goes on counting.
std::string elapsedText(const TimeOfDay &from, const TimeOfDay &to);

} // namespace uego
