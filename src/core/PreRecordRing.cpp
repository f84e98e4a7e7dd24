/*
 * Keeps recent records in a circular buffer: m_first is the oldest slot, m_size the count, and
 * logical index i lies at (m_first + i) modulo the ring's length. Adding first drops what has aged
 * out, then appends or overwrites the oldest. Changing the span rebuilds the buffer.
 */
#include "PreRecordRing.h"

#include <algorithm>

namespace uego {

TimeOfDay PreRecordRing::Entry::time() const
{
    TimeOfDay time;
    time.hour = secondOfDay / 3600;
    time.minute = secondOfDay / 60 % 60;
    time.second = secondOfDay % 60;
    return time;
}

void PreRecordRing::setSeconds(int seconds)
{
    seconds = std::clamp(seconds, 0, kMaxSeconds);
    if (seconds == m_seconds)
        return;
    // The kept records, newest last, as many as the new ring holds.
    std::vector<Entry> kept;
    // One second's worth of slots is added to the span's own: 60 s gives 60 * 20 + 20 = 1220.
    const std::size_t capacity =
        seconds == 0 ? 0 : static_cast<std::size_t>(seconds) * kMostPerSecond + kMostPerSecond;
    const std::size_t keep = std::min(m_size, capacity);
    kept.reserve(capacity);
    // Copied out oldest first through at(), which still needs the old ring and m_first, so both
    // are replaced only afterwards.
    for (std::size_t i = m_size - keep; i < m_size; ++i)
        kept.push_back(at(i));
    kept.resize(capacity);
    m_ring = std::move(kept);
    m_ring.shrink_to_fit();
    m_first = 0;
    m_size = keep;
    m_seconds = seconds;
    // No current time is passed in, so age is measured from the newest record.
    if (m_size > 0)
        dropOlderThan(at(m_size - 1).atMs - static_cast<std::int64_t>(m_seconds) * 1000);
}

void PreRecordRing::add(std::int64_t atMs, const TimeOfDay &time, std::string_view reading,
                        bool marked)
{
    if (m_ring.empty())
        return;
    dropBefore(atMs);
    Entry entry;
    entry.atMs = atMs;
    entry.secondOfDay = time.hour * 3600 + time.minute * 60 + time.second;
    // Text beyond the 18 characters of the array is cut off.
    entry.readingLength = static_cast<std::uint8_t>(std::min(reading.size(), entry.reading.size()));
    std::copy_n(reading.begin(), entry.readingLength, entry.reading.begin());
    entry.marked = marked;
    if (m_size < m_ring.size()) {
        m_ring[(m_first + m_size) % m_ring.size()] = entry;
        ++m_size;
    } else {
        m_ring[m_first] = entry;
        m_first = (m_first + 1) % m_ring.size();
    }
}

void PreRecordRing::dropBefore(std::int64_t nowMs)
{
    dropOlderThan(nowMs - static_cast<std::int64_t>(m_seconds) * 1000);
}

void PreRecordRing::dropOlderThan(std::int64_t limitMs)
{
    // A record exactly `seconds` old is still within the span.
    while (m_size > 0 && at(0).atMs < limitMs) {
        m_first = (m_first + 1) % m_ring.size();
        --m_size;
    }
}

void PreRecordRing::clear()
{
    m_first = 0;
    m_size = 0;
}

const PreRecordRing::Entry &PreRecordRing::at(std::size_t index) const
{
    return m_ring[(m_first + index) % m_ring.size()];
}

} // namespace uego
