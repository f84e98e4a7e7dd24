#pragma once
// The marks the user sets (the key M, or Log > Mark) and what the screen says of them. A mark
// waits for the next record the sample clock takes and falls on it; each record takes one
// mark at most, so two presses before a record fall on two records in turn. Without a signal
// a mark waits, and the screen says so, until the readings come back.
//
// Where a mark fell is told for a couple of seconds: "Mark 3 at 14:05:19" in a log, "Mark at
// 14:05:19 (kept for the next log)" with the records kept before START, "Mark at 14:05:19 (not
// logging)" otherwise.

#include "MonitorView.h"
#include "RecordLog.h"

#include <cstdint>
#include <string>

namespace uego {

class Marks
{
public:
    // How long the confirmation of a mark stays.
    static constexpr std::int64_t kNoticeMs = 2500;

    // M pressed. `live`: readings are being received, so the next record is at most a sample
    // period away.
    void press(bool live);
    // The next record's mark: true when one waits, which then falls on that record.
    bool take();
    // The mark that fell on a record at `nowMs`, as the log took it.
    void fell(const RecordTaken &taken, std::int64_t nowMs);
    // A sample tick at `nowMs` without a record: a mark still waiting waits for a reading.
    void missed();
    // The confirmation's time is over at `nowMs`.
    void expire(std::int64_t nowMs);

    int waiting() const { return m_waiting; }
    const MarkState &state() const { return m_state; }

    // The label of a mark's line on the graphs: "M3" for Mark 3 in a log, "M" otherwise.
    static std::string label(const RecordTaken &taken);

private:
    void sayWaiting();

    int m_waiting = 0;
    std::int64_t m_noticeUntilMs = 0;
    bool m_noticeTimed = false;
    MarkState m_state;
};

} // namespace uego
