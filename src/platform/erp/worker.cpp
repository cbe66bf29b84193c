#include "platform/erp/worker.h"

#include "platform/os/log_lines.h"

namespace kalvero {
namespace {

/// An interval is a user's setting, and none must keep a core busy.
constexpr Duration kShortestInterval = 100ms;

} // namespace

Worker::Worker(Clock& clock) : clock_(clock)
{
    thread_.Start([this] { Run(); });
}

void Worker::AddCmd(std::function<void()> bBlock, std::optional<Duration> nInterval)
{
    const std::lock_guard lock(mutex_);
    jobs_.emplace(clock_.Elapsed(), Job{std::move(bBlock), nInterval});
    wake_.request_stop();
}

void Worker::Stop()
{
    const std::lock_guard lock(mutex_);
    stopped_ = true;
    wake_.request_stop();
}

void Worker::Run()
{
    while (auto job = AwaitJob()) {
        Attempt("Background job", job->bBlock);
        if (job->nInterval) {
            const auto due = clock_.Elapsed() + std::max(*job->nInterval, kShortestInterval);
            const std::lock_guard lock(mutex_);
            jobs_.emplace(due, std::move(*job));
        }
    }
}

std::optional<Worker::Job> Worker::AwaitJob()
{
    std::unique_lock lock(mutex_);
    while (!stopped_) {
        const Duration wait = jobs_.empty() ? 1h : jobs_.begin()->first - clock_.Elapsed();
        if (wait <= 0ms)
            return std::move(jobs_.extract(jobs_.begin()).mapped());
        wake_ = {};
        const auto woken = wake_.get_token();
        lock.unlock();
        clock_.Pause(wait, woken);
        lock.lock();
    }
    return std::nullopt;
}

} // namespace kalvero
