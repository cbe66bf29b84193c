// The time and all pauses. Whatever waits is given a Clock, so that a test can run a day in a moment.
#pragma once

#include <chrono>
#include <functional>
#include <stop_token>
#include <string>

namespace kalvero {

using namespace std::chrono_literals;

using Duration = std::chrono::milliseconds;
/// What the clock on the wall shows.
using LocalTime = std::chrono::local_time<Duration>;

class Clock {
public:
    virtual ~Clock() = default;

    virtual LocalTime Now() const = 0;

    /// The time since some fixed moment. Unlike Now, it never jumps.
    virtual Duration Elapsed() const = 0;

    /// Sleeps for `length`. Returns false, as soon as it happens, when `stop` is requested.
    virtual bool Pause(Duration length, std::stop_token stop) = 0;

    /// Looks at `done` many times a second until it holds. Returns false when `limit` runs out first.
    bool WaitUntil(const std::function<bool()>& done, Duration limit);
};

class SystemClock : public Clock {
public:
    LocalTime Now() const override;
    Duration Elapsed() const override;
    bool Pause(Duration length, std::stop_token stop) override;
};

/// Sleeps, for however long it takes, until `stop` is requested.
void AwaitStop(std::stop_token stop);

/// `time` laid out by a strftime `pattern`.
std::string FormatTime(LocalTime time, const char* pattern);

} // namespace kalvero
