#pragma once
// What the log review shows of a recorded run: a log read for review, with each record's place
// on the time axis, the plot's series and what the summary is made from. Each job has its own
// header: the time axis (LogTimeline.h), the summary and its text (LogSummary.h), the plot's
// series and envelope (PlotSeries.h), the axes' labels (AxisLabels.h) and the span shown
// (TimeSpan.h).

#include "AxisLabels.h"
#include "LogReader.h"
#include "LogSummary.h"
#include "LogTimeline.h"
#include "PlotSeries.h"
#include "RunComparison.h"
#include "TimeSpan.h"

#include <string>
#include <string_view>
#include <vector>

namespace uego {

// A log read for review: what the plot and the summary are made from.
struct LogReviewData
{
    std::string fileName; // as the messages name it
    LogContents contents;
    LogTimeline timeline;
    std::vector<PlotSeries> series;
    std::vector<RunMark> marks; // on the run's own axis
    std::string problem;   // why the file cannot be read, or which lines could not
    bool readable = false; // a data log (perhaps with bad lines skipped)
};

// Without `forPlot` the series are left empty (for a summary alone).
LogReviewData reviewLogText(std::string_view text, const std::string &fileName,
                            const std::vector<DesignatorHint> &hints = {}, bool forPlot = true);

} // namespace uego
