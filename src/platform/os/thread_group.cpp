#include "platform/os/thread_group.h"

#include <sys/resource.h>

namespace kalvero {

void ThreadGroup::Start(std::function<void()> body, int priority)
{
    ++running_;
    threads_.emplace_back([this, priority, body = std::move(body)] {
        // On Linux the nice value belongs to the thread.
        setpriority(PRIO_PROCESS, 0, getpriority(PRIO_PROCESS, 0) - priority);
        body();
        --running_;
    });
}

} // namespace kalvero
