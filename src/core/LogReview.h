#pragma once
// What the log review shows of a recorded run: a log read for review, with each record's place
// on the time axis, the plot's series and what the summary is made from. Each job has its own
// header: the time axis (LogTimeline.h), the summary and its text (LogSummary.h), the plot's
// series and envelope (PlotSeries.h), the axes' labels (AxisLabels.h) and the span shown
// (TimeSpan.h).

#include "AxisLabels.h"
#include "LargeVector.h"
#include "LogReader.h"
#include "LogSummary.h"
#include "LogTimeline.h"
#include "PlotSeries.h"
#include "RunComparison.h"
#include "TimeSpan.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace uego {

// A log read for review: what the plot and the summary are made from. A long run's records
// are not kept: only the plot's series (eight bytes a record), the readings counted by value
// and the marks.
struct LogReviewData
{
    std::string fileName; // as the messages name it
    LogContents contents; // the log's facts; its records are not kept (see recordCount)
    LogTimeline timeline; // gaps, rate, first and last second; no per-record times
    std::vector<PlotSeries> series;
    std::vector<RunMark> marks; // on the run's own axis
    ReadingTally tally;
    RunFacts facts;
    TimeSpan whole;        // from the first record to the end of the last record's slot
    std::string problem;   // why the file cannot be read, or which lines could not
    bool readable = false; // a data log (perhaps with bad lines skipped)
};

// The summary of a run read for review, for a fuel and a margin.
LogSummary summarizeReview(const LogReviewData &data, FuelChoice fuel, double marginPercent);

// Reads a log for review from its bytes, fed in pieces that may end anywhere, keeping four to
// twelve bytes a record until the end (the time, the reading, an extended log's elapsed time).
// A long log may be read in two parts side by side, each by a reader of its own, the second
// then joined to the first.
class LogReviewReader : private RecordSink
{
public:
    // Without `forPlot` the series are left empty (for a summary alone).
    LogReviewReader(std::string fileName, const std::vector<DesignatorHint> &hints,
                    bool forPlot = true);
    void feed(std::string_view bytes) { m_scanner.feed(bytes); }
    // Room for about `records` records, taken as the file's size over the shortest record's
    // line: room never written to costs no memory.
    void reserve(std::size_t records);
    // Takes in what `later` read, the lines that follow those fed here (which ended with a
    // line end), as if this reader had read them too (LogScanner::join); `later` is spent.
    // False, and nothing taken, where that cannot be: then the lines must be fed here.
    bool join(LogReviewReader &later);
    LogReviewData finish();

private:
    void record(const ScannedRecord &record) override;
    void records(const ScannedRecord *first, std::size_t count) override;
    void take(const ScannedRecord &record);
    // The plot's points, the readings counted and the marks, record by record: placeOneQuantity
    // where every reading is of one quantity, placeMixed where both come.
    void placeOneQuantity(const TimelineLayout &layout, LogReviewData &data) const;
    void placeMixed(const TimelineLayout &layout, LogReviewData &data) const;

    std::string m_fileName;
    bool m_forPlot = true;
    LogScanner m_scanner;
    // The clock's seconds as they come, a run of records each (the clock's second, and its
    // designator's index + 1 above bit 17; then, in place, the second of the day). Per record:
    // the reading x10 or x100 above bit 1, bit 0 set for lambda; the elapsed milliseconds while
    // every record so far had one.
    LargeVector<SecondRun> m_clock;
    LargeVector<std::uint32_t> m_readings;
    LargeVector<std::int32_t> m_elapsed;
    bool m_elapsedKept = true;
    std::size_t m_lambdas = 0;                        // records of lambda
    bool m_twelveHour = false;                        // a record with a designator came
    std::vector<std::pair<std::size_t, int>> m_marks; // record, number
};

LogReviewData reviewLogText(std::string_view text, const std::string &fileName,
                            const std::vector<DesignatorHint> &hints = {}, bool forPlot = true);

} // namespace uego
