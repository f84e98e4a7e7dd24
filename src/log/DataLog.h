#pragma once
// The CSV data log: START, STOP, one record per sample tick, and the close at exit.
// States: Idle, Logging, Stop pending.

#include "app/MonitorState.h"
#include "app/MonitorView.h"
#include "app/RegionalSettings.h"
#include "log/SampleClock.h"
#include "log/TimeOfDay.h"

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
    DataLog(MonitorState &state, MonitorView &view, const TimeSource &clock,
            const RegionalSettings &regional);

    void LogStartClick();
    void LogStopClick();
    bool WriteLogRecord(const std::string &reading) override;
    // From FormDestroy: closes an open log, reporting a failure; Logging is left as it is.
    void CloseAtExit();

private:
    void Report(int error);
    void EnterIdle();

    MonitorState &m_state;
    MonitorView &m_view;
    const TimeSource &m_clock;
    const RegionalSettings &m_regional;
    bool m_writeFailing = false; // a failed write-out was reported and none has succeeded since
    bool m_reporting = false;    // an error report is open (its message loop runs the ticks)
};

} // namespace uego
