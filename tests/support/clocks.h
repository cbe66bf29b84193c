// Clocks that do not make a test wait.
#pragma once

#include "platform/os/clock.h"

#include <map>

namespace kalvero {

/// For one thread. A pause passes at once, and on the way runs what was planned for that time.
class FakeClock : public Clock {
public:
    /// Time is counted from a midnight.
    explicit FakeClock(Duration start = {}) : now_(start) {}

    void At(Duration time, std::function<void()> event) { events_.emplace(time, std::move(event)); }

    LocalTime Now() const override { return std::chrono::local_days(std::chrono::year(2026) / 3 / 2) + now_; }
    Duration Elapsed() const override { return now_; }

    bool Pause(Duration length, std::stop_token stop) override
    {
        const auto end = now_ + length;
        while (!stop.stop_requested() && !events_.empty() && events_.begin()->first <= end) {
            const auto event = events_.extract(events_.begin());
            now_ = std::max(now_, event.key());
            event.mapped()();
        }
        if (stop.stop_requested())
            return false;
        now_ = std::max(now_, end);
        return true;
    }

private:
    Duration now_;
    std::multimap<Duration, std::function<void()>> events_;
};

/// For real threads: the real clock, running `speed` times as fast.
class FastClock : public SystemClock {
public:
    explicit FastClock(int speed) : speed_(speed) {}

    Duration Elapsed() const override { return SystemClock::Elapsed() * speed_; }

    bool Pause(Duration length, std::stop_token stop) override
    {
        return SystemClock::Pause(std::max(length / speed_, 1ms), stop);
    }

private:
    int speed_;
};

} // namespace kalvero
