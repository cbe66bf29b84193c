#include "settings/service_requests.h"

#include "platform/os/log_lines.h"
#include "platform/os/site.h"
#include "platform/ui/gui.h"
#include "platform/ui/messages.h"
#include "service/commands.h"

#include <fmt/core.h>

namespace kalvero {

void AskService(QWidget* oDlg, std::string_view cCmd, Clock& clock)
{
    const MyInfo wait(oDlg,
                      {"Proszę czekać", cCmd == "START" ? "Trwa uruchamianie serwisu" : "Trwa zatrzymywanie serwisu"});
    AwaitInBackground([&] { Service(cCmd, clock); });
}

void WithServiceStopped(QWidget* oDlg, Clock& clock, const std::function<void()>& edit)
{
    AskService(oDlg, "STOP", clock);
    Guarded(edit, oDlg);
    AskService(oDlg, "START", clock);
}

std::optional<std::string> FailureOfSave(const std::function<void()>& write)
{
    try {
        write();
        return std::nullopt;
    } catch (const std::exception& error) {
        SaveLogSys(fmt::format("Saving {} : {}", kConfigFile, error.what()));
        return fmt::format("Nie udało się zapisać pliku {} !\n{}", kConfigFile, error.what());
    }
}

} // namespace kalvero
