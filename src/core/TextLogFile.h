#pragma once
// The data log's file: created (or emptied) for writing, filled through a 128-byte output
// buffer that is written out only when full and at the close, so the file grows in
// 128-byte blocks. Failures carry the system's error code (errno; GetLastError() on Windows).
//
// Each write is one whole record (a line). The file keeps track of where the records end,
// so that after a failed write-out it can be cut back to the end of the last record that
// reached it whole: a log that ends on a failure never ends on a cut record.

#include "platform/OutputFile.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

namespace uego {

class TextLogFile
{
public:
    static constexpr std::size_t kBufferSize = 128;

    // Writes through `file` where given (it must outlive this), otherwise the system's own.
    explicit TextLogFile(platform::WritableFile *file = nullptr);
    TextLogFile(const TextLogFile &) = delete;
    TextLogFile &operator=(const TextLogFile &) = delete;
    ~TextLogFile();

    // Each returns 0 on success, otherwise the system's error code of the failed operation.
    // Create releases a file still open here first (without writing it out).
    int create(const std::string &path);
    // As create, for a file that is not there yet (a name taken fails; see OutputFile).
    int createNew(const std::string &path);
    // Takes one record into the buffer; writes out the filled blocks when a block fills.
    // `label` names the record (the log gives its time of day) for lastWholeLabel().
    int write(std::string_view record, std::string_view label = {});
    // Writes out what the buffer holds, then releases the file. If writing out fails the
    // file stays open (see abandon). An error of the close itself is returned with the file
    // released.
    int close();
    // After a failure: cuts the file back to the end of the last record that reached it
    // whole, and releases it; what was not written out is dropped. Returns the error of the
    // cut, if any (the file is released all the same).
    int abandon();
    // Releases the file without writing anything more; what was not written out is lost.
    void release();

    bool isOpen() const { return m_file.isOpen(); }
    // The label of the last record wholly in the file; empty when none (or only unlabelled
    // ones) reached it.
    const std::string &lastWholeLabel() const { return m_lastWholeLabel; }

private:
    struct RecordEnd
    {
        std::uint64_t end; // offset in the file just behind the record
        std::string label;
    };

    int writeOut(bool all);
    void reset();

    platform::OutputFile m_ownFile;
    platform::WritableFile &m_file;
    std::string m_pending;              // accepted and not yet in the file, oldest first
    std::uint64_t m_written = 0;        // bytes in the file
    std::deque<RecordEnd> m_unfinished; // records not yet wholly in the file, oldest first
    std::uint64_t m_wholeEnd = 0;       // end of the last record wholly in the file
    std::string m_lastWholeLabel;
};

} // namespace uego
