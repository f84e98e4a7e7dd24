#pragma once
// The sample tick's pace, and where its records go.

#include <string>

namespace uego {

// Interval of the sample timer for a position of the sample-rate track bar (1 = fast).
constexpr int SampleIntervalMs(int trackBarPosition)
{
    return trackBarPosition == 1 ? 50 : 100;
}

// Where the sample tick's records go (the data log).
class RecordWriter
{
public:
    virtual ~RecordWriter() = default;
    // A log is being written: each sample tick appends one record.
    virtual bool Logging() const = 0;
    // Appends one record carrying `reading`; false when the write failed, which ends the tick.
    virtual bool WriteRecord(const std::string &reading) = 0;
};

} // namespace uego
