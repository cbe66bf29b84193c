// The desktop program's worker thread, which runs its background jobs one at a time.
#pragma once

#include "platform/os/clock.h"
#include "platform/os/thread_group.h"

#include <map>
#include <mutex>
#include <optional>

namespace kalvero {

class Worker {
public:
    explicit Worker(Clock& clock);
    /// Waits for the job under way.
    ~Worker() { Stop(); }

    /// Runs `bBlock` when the jobs before it are done and, with `nInterval`, again that long after each run.
    /// What it throws goes to the default log. Any thread may call this.
    void AddCmd(std::function<void()> bBlock, std::optional<Duration> nInterval = {});

    /// No further job begins.
    void Stop();

    bool HasEnded() const { return thread_.AllEnded(); }

private:
    struct Job {
        std::function<void()> bBlock;
        std::optional<Duration> nInterval;
    };

    void Run();
    /// Nothing after a stop.
    std::optional<Job> AwaitJob();

    Clock& clock_;
    std::mutex mutex_;
    /// By the time at which they are due.
    std::multimap<Duration, Job> jobs_;
    /// Ends the pause under way.
    std::stop_source wake_;
    bool stopped_ = false;
    ThreadGroup thread_;
};

} // namespace kalvero
