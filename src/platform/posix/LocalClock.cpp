#include "platform/LocalClock.h"

#include <ctime>

namespace uego::platform {

LocalTime localTimeNow()
{
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now); // tv_sec: the fraction of a second is dropped
    std::tm local{};
    ::localtime_r(&now.tv_sec, &local);
    return {local.tm_hour,        local.tm_min,     local.tm_sec,
            local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

} // namespace uego::platform
