#pragma once
// The CSV data log: START, STOP, one record per sample tick, and the close at exit.
// States: Idle, Logging, Stop pending. It owns its file, the file's name and its state.

#include "MonitorView.h"
#include "RegionalSettings.h"
#include "SampleClock.h"
#include "TextLogFile.h"
#include "TimeOfDay.h"

#include <string>

namespace uego {

inline const std::string kLogHeader1 = "Brolin UEGO datalog";
inline const std::string kLogHeader2 = "Time,AFR/LAMBDA";

// The message of the error report for a system error code (without the full stop).
std::string IoErrorMessage(int error);

// One field of a record as CSV has it: as it is, unless it holds a comma, a double quote or a
// line end; then between double quotes, with each double quote doubled.
std::string CsvField(const std::string &text);

class DataLog final : public RecordWriter
{
public:
    DataLog(MonitorView &view, const TimeSource &clock, const RegionalSettings &regional);

    // The START and STOP buttons.
    void Start();
    void Stop();
    // At exit: closes an open log, reporting a failure; the state is left as it is.
    void CloseAtExit();

    // RecordWriter
    bool Logging() const override { return m_logging; }
    bool WriteRecord(const std::string &reading) override;

    // The file open for the log (logging or stop pending), and the name last chosen.
    bool FileOpen() const { return m_file.IsOpen(); }
    const std::string &FileName() const { return m_fileName; }
    const TextLogFile &File() const { return m_file; }

private:
    void Report(int error);
    void EnterIdle();

    MonitorView &m_view;
    const TimeSource &m_clock;
    const RegionalSettings &m_regional;
    TextLogFile m_file;
    std::string m_fileName;
    bool m_logging = false;
    bool m_writeFailing = false; // a failed write-out was reported and none has succeeded since
    bool m_reporting = false;    // an error report is open (its message loop runs the ticks)
};

} // namespace uego
