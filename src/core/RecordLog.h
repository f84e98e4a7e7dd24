#pragma once
// The data log as the monitor drives it: START and STOP, one record per sample tick, the close
// at exit, and what its group on the window shows.

#include "MonitorView.h"

#include <string>

namespace uego {

class RecordLog
{
public:
    virtual ~RecordLog() = default;

    // START: asks the user for the file.
    virtual void start() = 0;
    // The file the user confirmed for the log: created, and the log starts.
    virtual void create(const std::string &path) = 0;
    // STOP.
    virtual void stop() = 0;
    // At exit: closes an open log; the state is left as it is, unless the close fails, which
    // ends the log as any failed write does.
    virtual void closeAtExit() = 0;

    // A log is being written: each sample tick appends one record.
    virtual bool logging() const = 0;
    // Appends one record carrying `reading`; false when no record was written (the write
    // failed, which ends the log and the tick).
    virtual bool writeRecord(const std::string &reading) = 0;

    virtual LogState state() const = 0;
};

} // namespace uego
