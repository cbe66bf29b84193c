// What a monitor's check does when its lists cannot be read: the check keeps coming, so the user hears of it once.
#pragma once

#include "platform/db/ado_db.h"

#include <mutex>

class QWidget;

namespace kalvero {

class CheckFailures {
public:
    /// `cMonitor` names the monitor in the log, `cText` in the message.
    CheckFailures(std::string cMonitor, std::string cText) : cMonitor_(std::move(cMonitor)), cText_(std::move(cText)) {}

    /// Logs the failure, and tells it unless it was the last one told. Any thread may call it.
    void Tell(QWidget* oParent, const DatabaseError& error);

    /// After a check that succeeded: the next failure is told again.
    void Clear();

private:
    const std::string cMonitor_;
    const std::string cText_;
    std::mutex mutex_;
    std::string told_;
};

} // namespace kalvero
