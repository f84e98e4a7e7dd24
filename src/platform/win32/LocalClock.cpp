/*
 * Fills LocalTime in the order of its fields; SYSTEMTIME already holds the full year and counts
 * months from 1.
 */
#include "platform/LocalClock.h"

#include <windows.h>

namespace uego::platform {

LocalTime localTimeNow()
{
    SYSTEMTIME now{};
    ::GetLocalTime(&now); // wMilliseconds is dropped
    return {now.wHour, now.wMinute, now.wSecond, now.wYear, now.wMonth, now.wDay};
}

} // namespace uego::platform
