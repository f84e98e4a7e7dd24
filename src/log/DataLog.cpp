/*
 * Holds the state, view, clock and regional settings by reference, so all four must outlive the
 * log.
 */
#include "log/DataLog.h"

namespace uego {
std::string IoErrorMessage(int) { return {}; }
DataLog::DataLog(MonitorState &state, MonitorView &view, const TimeSource &clock,
                 const RegionalSettings &regional)
    : m_state(state), m_view(view), m_clock(clock), m_regional(regional)
{
}
void DataLog::LogStartClick() {}
void DataLog::LogStopClick() {}
// On false, SampleTick returns before DrawGraph.
bool DataLog::WriteLogRecord(const std::string &) { return false; }
void DataLog::CloseAtExit() {}
} // namespace uego
