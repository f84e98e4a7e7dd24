#include "LogReviewFile.h"

#include "TempFolder.h"

#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace uego {
namespace {

// Everything a review shows of a run, as text: two reviews alike in it show the same.
std::string shown(const LogReviewData &data)
{
    std::ostringstream out;
    out.precision(17);
    out << summaryText(summarizeReview(data, Fuel::Petrol, 5.0)) << data.problem << "\n"
        << data.readable << data.contents.lastLineCut << data.contents.headerSeen
        << data.contents.binarySeen << " " << data.contents.format.amDesignator << " "
        << data.contents.format.pmDesignator << " " << data.whole.from << " " << data.whole.to
        << "\nmarks";
    for (const RunMark &mark : data.marks)
        out << " " << mark.number << "@" << mark.time;
    for (const PlotSeries &series : data.series) {
        out << "\nseries " << static_cast<int>(series.quantity) << " " << series.minimum << " "
            << series.maximum << " starts";
        for (const std::size_t start : series.lineStarts)
            out << " " << start;
        for (const PlotPoint &point : series.points)
            out << " " << point.ms << "=" << point.value;
    }
    return out.str();
}

// A 12-hour log that meets its afternoon's designator first and the morning's later, with
// marks, a gap, a lambda stretch, lines that are no records and a last line cut short.
std::string twelveHourLog(const char *end)
{
    const std::vector<std::string> lines = {
        "Brolin UEGO datalog",
        "Time,AFR/LAMBDA",
        "11:59:58 PM,14.7",
        "11:59:58 PM,14.8,Mark 1",
        "11:59:59 PM,\"14,9\"",
        "garbage",
        "11:59:59 PM,15.0",
        "12:00:00 AM,15.1",
        "12:00:00 AM,1.02",
        "12:00:01 AM,1.01,Mark 2",
        "12:00:09 AM,14.6",
        "12:00:09 AM,14.5",
        "",
        "12:00:10 AM,14.4",
        "12:00:10 AM,14.3,Mark 3",
        "12:00:10 AM;14.3",
        "12:00:11 AM,14.2",
    };
    std::string text;
    for (const std::string &line : lines)
        text += line + end;
    return text + "12:00:11 AM,14.";
}

TEST(LogReviewFile, ALogReadInTwoPartsIsTheLogReadWhole)
{
    for (const char *end : {"\r\n", "\n"}) {
        const std::string text = twelveHourLog(end);
        const LogReviewData whole = reviewLogText(text, "run.txt");
        EXPECT_EQ(whole.problem, "run.txt: line 6 is not a record (\"garbage\"); 2 lines skipped");
        ASSERT_EQ(whole.marks.size(), 3u);
        EXPECT_TRUE(whole.contents.lastLineCut);
        // The second part from the start of each line on, read by a reader of its own.
        for (std::size_t split = 0; split <= text.size();
             split = text.find('\n', split) == std::string::npos ? text.size() + 1
                                                                 : text.find('\n', split) + 1) {
            LogReviewReader first("run.txt", {});
            LogReviewReader second("run.txt", {});
            first.feed(text.substr(0, split));
            second.feed(text.substr(split));
            ASSERT_TRUE(first.join(second)) << split;
            EXPECT_EQ(shown(first.finish()), shown(whole)) << "second part from byte " << split;
        }
    }
}

TEST(LogReviewFile, PartsThatCannotBeJoinedAreLeftAsTheyWere)
{
    // 200 designators in the first part and 100 others in the second: more than the 255 a log
    // may have, which one reader would have told apart line by line.
    const auto partOf = [](int from, int to) {
        std::string text;
        for (int i = from; i < to; ++i) {
            const char name[] = {static_cast<char>('a' + i / 26), static_cast<char>('a' + i % 26),
                                 '\0'};
            text += std::string("1:00:00 ") + name + ",14.7\r\n";
        }
        return text;
    };
    const std::string head = "Brolin UEGO datalog\r\nTime,AFR/LAMBDA\r\n" + partOf(0, 200);
    const std::string tail = partOf(200, 300);
    const LogReviewData whole = reviewLogText(head + tail, "many.txt");
    EXPECT_EQ(whole.contents.recordCount, 255u);

    LogReviewReader first("many.txt", {});
    LogReviewReader second("many.txt", {});
    first.feed(head);
    second.feed(tail);
    EXPECT_FALSE(first.join(second));
    first.feed(tail);
    EXPECT_EQ(shown(first.finish()), shown(whole));

    // Nor can a first part that ends within a line.
    LogReviewReader cut("run.txt", {});
    LogReviewReader rest("run.txt", {});
    cut.feed("Brolin UEGO datalog\r\nTime,AFR/LAMBDA\r\n14:05:09,14");
    rest.feed(".7\r\n");
    EXPECT_FALSE(cut.join(rest));
    cut.feed(".7\r\n");
    EXPECT_EQ(cut.finish().contents.recordCount, 1u);
}

TEST(LogReviewFile, AFileReadOnTwoThreadsIsTheFileReadOnOne)
{
    const test::TempFolder folder;
    const std::string path = folder / "run.txt";
    // The file cut after every byte: its middle falls anywhere in a line, its last line is cut
    // anywhere.
    const std::string text = twelveHourLog("\r\n");
    for (std::size_t size = 0; size <= text.size(); ++size) {
        {
            std::ofstream file(path, std::ios::binary | std::ios::trunc);
            file << text.substr(0, size);
        }
        LogFileReading how;
        how.fileName = "run.txt";
        const LogFileReview one = readLogFile(path, size, how);
        how.twoParts = true;
        const LogFileReview two = readLogFile(path, size, how);
        ASSERT_EQ(one.error, 0) << size;
        ASSERT_EQ(two.error, 0) << size;
        EXPECT_EQ(shown(two.data), shown(one.data)) << size << " bytes";
        EXPECT_EQ(shown(one.data), shown(reviewLogText(text.substr(0, size), "run.txt")))
            << size << " bytes";
    }
}

TEST(LogReviewFile, AFileThatCannotBeReadOrGrewTooLarge)
{
    const test::TempFolder folder;
    for (const bool twoParts : {false, true}) {
        LogFileReading how;
        how.fileName = "gone.txt";
        how.twoParts = twoParts;
        const LogFileReview gone = readLogFile(folder / "gone.txt", 1000, how);
        EXPECT_NE(gone.error, 0);
        EXPECT_FALSE(gone.data.readable);

        // 2 MB, looked at when it held 100 bytes, read no further past 1 MB.
        const std::string path = folder / "grown.txt";
        {
            std::ofstream file(path, std::ios::binary | std::ios::trunc);
            file << "Brolin UEGO datalog\r\nTime,AFR/LAMBDA\r\n";
            for (int i = 0; i < 2 * 1024 * 1024 / 15; ++i)
                file << "14:05:09,14.7\r\n";
        }
        how.largest = 1024 * 1024;
        const LogFileReview grown = readLogFile(path, 100, how);
        EXPECT_EQ(grown.error, 0);
        EXPECT_TRUE(grown.tooLarge) << twoParts;
        EXPECT_FALSE(grown.data.readable);
    }
}

} // namespace
} // namespace uego
