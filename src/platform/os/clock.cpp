#include "platform/os/clock.h"

#include <condition_variable>
#include <ctime>
#include <mutex>

namespace kalvero {

using std::chrono::floor;

bool Clock::WaitUntil(const std::function<bool()>& done, Duration limit)
{
    const auto deadline = Elapsed() + limit;
    while (!done()) {
        if (Elapsed() >= deadline)
            return false;
        Pause(20ms, {});
    }
    return true;
}

LocalTime SystemClock::Now() const
{
    const auto now = std::chrono::system_clock::now();
    const auto seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    return LocalTime(floor<Duration>(now.time_since_epoch()) + std::chrono::seconds(local.tm_gmtoff));
}

Duration SystemClock::Elapsed() const
{
    return floor<Duration>(std::chrono::steady_clock::now().time_since_epoch());
}

bool SystemClock::Pause(Duration length, std::stop_token stop)
{
    std::mutex mutex;
    std::unique_lock lock(mutex);
    std::condition_variable_any().wait_for(lock, stop, length, [] { return false; });
    return !stop.stop_requested();
}

void AwaitStop(std::stop_token stop)
{
    std::mutex mutex;
    std::unique_lock lock(mutex);
    std::condition_variable_any().wait(lock, stop, [] { return false; });
}

std::string FormatTime(LocalTime time, const char* pattern)
{
    // The zone's offset is already in `time`, so it is taken apart as if it were UTC.
    const std::time_t seconds = floor<std::chrono::seconds>(time).time_since_epoch().count();
    std::tm fields{};
    gmtime_r(&seconds, &fields);
    char text[64];
    return {text, std::strftime(text, sizeof text, pattern, &fields)};
}

} // namespace kalvero
