#include "LogReview.h"

namespace uego {

LogReviewData reviewLogText(std::string_view text, const std::string &fileName,
                            const std::vector<DesignatorHint> &hints, bool forPlot)
{
    LogReviewData data;
    data.fileName = fileName;
    data.contents = readLog(text, hints);
    data.readable = isDataLog(data.contents);
    data.problem = logProblemText(fileName, data.contents);
    data.timeline = placeOnTimeline(data.contents.records);
    data.marks = runMarks(data.contents.records, data.timeline);
    if (forPlot)
        data.series = plotSeries(data.contents, data.timeline);
    return data;
}

} // namespace uego
