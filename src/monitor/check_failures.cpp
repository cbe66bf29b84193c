#include "monitor/check_failures.h"

#include "platform/os/log_lines.h"
#include "platform/ui/messages.h"

#include <fmt/core.h>

namespace kalvero {

void CheckFailures::Tell(QWidget* oParent, const DatabaseError& error)
{
    SaveLogSys(fmt::format("{} : {}", cMonitor_, error.what()));
    {
        const std::scoped_lock lock(mutex_);
        if (told_ == error.what())
            return;
        told_ = error.what();
    }
    Komunikat(oParent, fmt::format("{}\n{}", cText_, error.what()));
}

void CheckFailures::Clear()
{
    const std::scoped_lock lock(mutex_);
    told_.clear();
}

} // namespace kalvero
