/*
 * Counts the marks pressed, hands them out one per record and keeps a single notice, which stays
 * while a mark waits but runs out after a confirmation.
 */
#include "Marks.h"

namespace uego {

void Marks::press(bool live)
{
    ++m_waiting;
    if (!live)
        sayWaiting();
}

bool Marks::take()
{
    if (m_waiting == 0)
        return false;
    --m_waiting;
    return true;
}

void Marks::fell(const RecordTaken &taken, std::int64_t nowMs)
{
    if (taken.markNumber > 0)
        m_state.notice = logMarkText(taken.markNumber) + " at " + taken.timeText;
    else
        m_state.notice = kLogMarkWord + " at " + taken.timeText +
                         (taken.markKept ? " (kept for the next log)" : " (not logging)");
    m_noticeUntilMs = nowMs + kNoticeMs;
    m_noticeTimed = true;
}

void Marks::missed()
{
    // A confirmation still showing gives way at once when another mark waits.
    if (m_waiting > 0)
        sayWaiting();
}

void Marks::expire(std::int64_t nowMs)
{
    if (m_noticeTimed && nowMs >= m_noticeUntilMs) {
        m_noticeTimed = false;
        m_state.notice.clear();
    }
}

void Marks::sayWaiting()
{
    // A waiting notice has no end time, so the deadline of an earlier confirmation must not let
    // expire() clear it.
    m_noticeTimed = false;
    m_state.notice = m_waiting == 1 ? kLogMarkWord + " waiting for a reading"
                                    : std::to_string(m_waiting) + " marks waiting for a reading";
}

std::string Marks::label(const RecordTaken &taken)
{
    return "M" + (taken.markNumber > 0 ? std::to_string(taken.markNumber) : std::string());
}

} // namespace uego
