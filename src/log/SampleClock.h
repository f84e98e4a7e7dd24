#pragma once
// The sample tick (GetByteClick): one log record while logging, one graph step while the
// readings are live, and the port-closed reset.

#include "app/MonitorState.h"
#include "app/MonitorView.h"
#include "app/RegionalSettings.h"
#include "view/GraphCanvas.h"

#include <string>

namespace uego {

// Where the sample tick's records go (the data log).
class RecordWriter
{
public:
    virtual ~RecordWriter() = default;
    // Appends one record carrying `reading`; false when the write failed, which ends the tick.
    virtual bool WriteLogRecord(const std::string &reading) = 0;
};

void SampleTick(MonitorState &state, MonitorView &view, GraphCanvas &canvas, RecordWriter &log,
                const RegionalSettings &regional);

} // namespace uego
