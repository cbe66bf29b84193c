// The service commands: INSTALL, UNINSTALL, START, STOP, STATUS, LIST and RUN.
#pragma once

#include "platform/os/clock.h"
#include "platform/os/service_lock.h"
#include "service/jobs.h"

namespace kalvero {

struct CommandResult {
    bool ok = true;
    /// What STATUS or LIST found, or why the command failed.
    std::vector<std::string> lines;
};

/// Carries out the command `cCmd`, given in any letter case, and logs it in the service root.
/// RUN, the only one that needs `makeJobs`, returns when the service has stopped.
CommandResult Service(std::string_view cCmd, Clock& clock, const MakeJobs& makeJobs = {});

/// STATUS for a program to read: the state alone, and no log entry. Nothing when the service is not installed.
std::optional<ServiceState> CurrentServiceState(Clock& clock);

} // namespace kalvero
