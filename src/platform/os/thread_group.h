// Threads whose end can be awaited with a limit, which joining does not offer.
#pragma once

#include <atomic>
#include <functional>
#include <thread>
#include <vector>

namespace kalvero {

/// The destructor joins the threads.
class ThreadGroup {
public:
    /// Runs `body` on a new thread. `priority` is relative to the caller's: 0, or that many steps below.
    void Start(std::function<void()> body, int priority = 0);

    bool AllEnded() const { return running_ == 0; }

private:
    std::atomic<int> running_ = 0;
    std::vector<std::jthread> threads_;
};

} // namespace kalvero
