#pragma once
// A log file read for review: block by block, straight into the review's reader, no copy of
// the file kept. A long file may be read in two parts side by side: the second from the first
// line end at or after its middle, on a thread of its own, by a reader of its own that is then
// joined to the first's (LogReviewReader::join). The review is the same either way, to the
// last bit.

#include "LogReader.h"
#include "LogReview.h"

#include <cstdint>
#include <string>
#include <vector>

namespace uego {

// How a log file is read.
struct LogFileReading
{
    std::string fileName; // as the messages name the file
    std::vector<DesignatorHint> hints;
    bool forPlot = true;   // without: no plot's series (for a summary alone)
    bool twoParts = false; // the file's second half read on a thread of its own
    // The second part's thread yields to the window as the caller's does, lowered by the caller
    // (work beside the live monitor).
    bool yields = false;
    // A file that holds more than this many bytes, having grown while read, is read no further.
    std::uint64_t largest = UINT64_MAX;
};

struct LogFileReview
{
    LogReviewData data; // once read
    int error = 0;      // the system's error code of a failed open or read; 0: none
    bool tooLarge = false;
};

// Reads the log file at `path` (UTF-8), `size` bytes long when it was looked at (a log still
// being written may have grown since: it is read to its end as it is then), for review.
LogFileReview readLogFile(const std::string &path, std::uint64_t size, const LogFileReading &how);

} // namespace uego
