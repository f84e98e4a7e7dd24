#pragma once
// The minute before START: the records the sample clock took over the last few seconds while
// no log was being written, each with its time of day, its sample time and whether a mark
// fell on it, kept in a ring of fixed size so that the log started next can begin with them.
// Nothing of it goes anywhere else.

#include "TimeOfDay.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace uego {

class PreRecordRing
{
public:
    // The longest span that may be kept, and the most records a second (the fast sample rate).
    static constexpr int kMaxSeconds = 600;
    static constexpr int kMostPerSecond = 20;

    // 32 bytes: at 600 s and 20 records a second the ring holds 12,020 of them, 385 kB.
    struct Entry
    {
        std::int64_t atMs = 0;          // the sample clock's time of the record
        std::int32_t secondOfDay = 0;   // its time of day
        bool marked = false;            // a mark fell on it
        std::uint8_t readingLength = 0; // the reading's text, as the log writes it
        std::array<char, 18> reading{};

        TimeOfDay time() const;
        std::string_view readingText() const { return {reading.data(), readingLength}; }
    };

    // Keeps the records of the last `seconds` (0..kMaxSeconds; 0: none, and nothing is held).
    // What is kept already stays as far as it falls within the new span.
    void setSeconds(int seconds);
    int seconds() const { return m_seconds; }

    // One record at `atMs` (a monotonic clock, not going back). Records older than the span
    // before it give way; so does the oldest when the ring is full.
    void add(std::int64_t atMs, const TimeOfDay &time, std::string_view reading, bool marked);
    // Drops the records older than the span before `nowMs`.
    void dropBefore(std::int64_t nowMs);
    void clear();

    std::size_t size() const { return m_size; }
    // The kept records, oldest first.
    const Entry &at(std::size_t index) const;
    // The memory the ring holds, in bytes.
    std::size_t bytesHeld() const { return m_ring.capacity() * sizeof(Entry); }

private:
    void dropOlderThan(std::int64_t limitMs);

    int m_seconds = 0;
    std::vector<Entry> m_ring;
    std::size_t m_first = 0;
    std::size_t m_size = 0;
};

} // namespace uego
