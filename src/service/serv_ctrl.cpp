#include "service/serv_ctrl.h"

#include "platform/os/site.h"

#include <algorithm>

namespace kalvero {

ServCtrl::ServCtrl(const Logger& oLog, Clock& clock)
    : ServiceController(StateDirectory(), std::string(kServiceName), clock), oLog_(oLog)
{
}

ServiceRegistration ServCtrl::Registration()
{
    return {"Orvenna Tolmera", {fs::current_path() / kExecutable, {"/Service", "Run"}}};
}

void ServCtrl::LogError(int nId, std::string_view reason) const
{
    constexpr int kLogged[] = {1025, 1028, 1030, 1032, 1034, 1036, 1038, 1039, 1040};
    if (std::ranges::count(kLogged, nId) > 0)
        oLog_.Log(reason);
}

bool ChkOsVersion(const OperatingSystem& system, const Logger& oLog)
{
    if (system.family != "WIN9X")
        return true;
    oLog.Log(system.name + " nie obsługuje mechanizmu serwisów");
    return false;
}

} // namespace kalvero
