#pragma once
// The CSV data log: START, STOP, one record per sample tick, and the close at exit.
// States: Idle, Logging, Stop pending. It owns its file, the file's name and its state.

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
    DataLog(UserDialogs &dialogs, const TimeSource &clock, const RegionalSettings &regional);

    // RecordLog
    void start() override;
    void create(const std::string &path) override;
    void stop() override;
    void closeAtExit() override;
    bool logging() const override { return m_logging; }
    bool writeRecord(const std::string &reading) override;
    LogState state() const override { return m_state; }

private:
    void report(int error);
    void enterIdle();

    UserDialogs &m_dialogs;
    const TimeSource &m_clock;
    const RegionalSettings &m_regional;
    TextLogFile m_file;
    std::string m_fileName;
    LogState m_state;
    bool m_logging = false;
    bool m_writeFailing = false; // a failed write-out was reported and none has succeeded since
};

} // namespace uego
