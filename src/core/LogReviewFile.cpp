#include "LogReviewFile.h"

#include "platform/InputFile.h"
#include "platform/LocalText.h"
#include "platform/ThreadPriority.h"

#include <algorithm>
#include <memory>
#include <string_view>
#include <system_error>
#include <thread>

namespace uego {

namespace {

constexpr std::size_t kBlock = 1 << 20;
// "0:00:00,9.9" and its line feed, the shortest record line: room for a file's records.
constexpr std::uint64_t kShortestRecordLine = 12;
constexpr std::uint64_t kNoEnd = UINT64_MAX;

// Hands the bytes of a file, read block by block, to the reader as whole lines in UTF-8 (the
// log's bytes are the machine's 8-bit text; none of its characters holds a line feed), the
// start of a line that a block cut kept for the next.
class LineFeed
{
public:
    explicit LineFeed(LogReviewReader &reader) : m_reader(reader) {}

    void feed(std::string_view bytes)
    {
        if (!m_cut.empty()) {
            const std::size_t lineFeed = bytes.find('\n');
            if (lineFeed == std::string_view::npos) {
                m_cut.append(bytes);
                return;
            }
            m_cut.append(bytes.substr(0, lineFeed + 1));
            feedLines(m_cut);
            m_cut.clear();
            bytes.remove_prefix(lineFeed + 1);
        }
        const std::size_t last = bytes.rfind('\n');
        if (last == std::string_view::npos) {
            m_cut.assign(bytes);
            return;
        }
        feedLines(bytes.substr(0, last + 1));
        m_cut.assign(bytes.substr(last + 1));
    }
    // The end of the file: its last line, which has no line end.
    void finish()
    {
        if (!m_cut.empty())
            feedLines(m_cut);
        m_cut.clear();
    }

private:
    void feedLines(std::string_view lines)
    {
        m_reader.feed(platform::utf8OfLocalText(lines, m_converted));
    }

    LogReviewReader &m_reader;
    std::string m_cut;
    std::string m_converted;
};

// One part of the file read into `reader`: from `from` on (a line's start, or with
// `pastLineEnd`, past the first line end at or after it), to the file's end or, short of
// `until`, to the first line end at or after `until`. Where the part ends, in `end`.
struct Part
{
    std::uint64_t from = 0;
    bool pastLineEnd = false;
    std::uint64_t until = kNoEnd;
};

int readPart(platform::InputFile &file, const Part &part, std::uint64_t largest,
             LogReviewReader &reader, std::uint64_t &end, bool &tooLarge)
{
    if (part.from > 0) {
        if (const int error = file.seek(part.from))
            return error;
    }
    const auto buffer = std::make_unique<char[]>(kBlock);
    LineFeed lines(reader);
    std::uint64_t at = part.from; // the offset of the buffer's first byte in the file
    bool skipping = part.pastLineEnd;
    for (;;) {
        std::size_t got = 0;
        if (const int error = file.read(buffer.get(), kBlock, got))
            return error;
        if (got == 0) {
            lines.finish();
            end = at;
            return 0;
        }
        const std::string_view bytes(buffer.get(), got);
        std::size_t begin = 0;
        if (skipping) {
            const std::size_t lineFeed = bytes.find('\n');
            if (lineFeed == std::string_view::npos) {
                at += got;
                continue;
            }
            begin = lineFeed + 1;
            skipping = false;
        }
        if (part.until != kNoEnd && at + got > part.until) {
            const auto from = static_cast<std::size_t>(std::max(part.until, at + begin) - at);
            const std::size_t lineFeed = bytes.find('\n', from);
            if (lineFeed != std::string_view::npos) {
                lines.feed(bytes.substr(begin, lineFeed + 1 - begin));
                end = at + lineFeed + 1;
                return 0;
            }
        }
        lines.feed(bytes.substr(begin));
        at += got;
        if (at > largest) {
            tooLarge = true;
            return 0;
        }
    }
}

// A thread that is waited for when it goes, however the scope it lives in is left.
struct JoinedThread
{
    std::thread thread;
    JoinedThread() = default;
    JoinedThread(const JoinedThread &) = delete;
    JoinedThread &operator=(const JoinedThread &) = delete;
    ~JoinedThread()
    {
        if (thread.joinable())
            thread.join();
    }
};

} // namespace

LogFileReview readLogFile(const std::string &path, std::uint64_t size, const LogFileReading &how)
{
    LogFileReview result;
    platform::InputFile file;
    if ((result.error = file.open(path)) != 0)
        return result;
    LogReviewReader reader(how.fileName, how.hints, how.forPlot);
    reader.reserve(static_cast<std::size_t>(size / kShortestRecordLine + 1));
    std::uint64_t end = 0; // where the part read here ended
    if (how.twoParts) {
        const std::uint64_t middle = size / 2;
        LogReviewReader later(how.fileName, how.hints, how.forPlot);
        later.reserve(static_cast<std::size_t>((size - middle) / kShortestRecordLine + 1));
        int laterError = 0;
        bool laterTooLarge = false;
        JoinedThread helper;
        try {
            helper.thread = std::thread([&] {
                if (how.yields)
                    platform::lowerThisThreadsPriority();
                platform::InputFile laterFile;
                std::uint64_t laterEnd = 0;
                laterError = laterFile.open(path);
                if (laterError == 0)
                    laterError = readPart(laterFile, {middle, true, kNoEnd}, how.largest, later,
                                          laterEnd, laterTooLarge);
            });
        } catch (const std::system_error &) {
            // No thread to be had: the whole file is read here.
        }
        if (helper.thread.joinable()) {
            result.error =
                readPart(file, {0, false, middle}, how.largest, reader, end, result.tooLarge);
            helper.thread.join();
            if (result.error == 0)
                result.error = laterError;
            result.tooLarge = result.tooLarge || laterTooLarge;
            if (result.error != 0 || result.tooLarge)
                return result;
            if (reader.join(later)) {
                result.data = reader.finish();
                return result;
            }
            // Not to be joined (more designators than a log may have, or a file cut short
            // within its first half): the rest is read here after all.
        }
    }
    result.error = readPart(file, {end, false, kNoEnd}, how.largest, reader, end, result.tooLarge);
    if (result.error == 0 && !result.tooLarge)
        result.data = reader.finish();
    return result;
}

} // namespace uego
