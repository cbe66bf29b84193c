// The service controller for our own service, and what it reports to the log.
#pragma once

#include "platform/os/service_controller.h"
#include "platform/os/system.h"
#include "service/logger.h"

namespace kalvero {

inline constexpr std::string_view kServiceName = "Kalvero";

/// Identifies a failed operation of the controller.
enum ControllerError {
    kInstallFailed = 1025,
    kUninstallFailed = 1028,
    kStartFailed = 1030,
    kStopFailed = 1032,
    kQueryFailed = 1034,
    kListFailed = 1036,
    kRunFailed = 1038,
};

class ServCtrl : public ServiceController {
public:
    ServCtrl(const Logger& oLog, Clock& clock);

    /// What INSTALL registers: the executable of the current directory, whichever one runs now.
    static ServiceRegistration Registration();

    /// Logs `reason` when `nId` is an error that an operator should see.
    void LogError(int nId, std::string_view reason) const;

private:
    const Logger& oLog_;
};

/// False, with a line in the log, on a system that cannot run services.
bool ChkOsVersion(const OperatingSystem& system, const Logger& oLog);

} // namespace kalvero
