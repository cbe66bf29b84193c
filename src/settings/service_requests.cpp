#include "settings/service_requests.h"

#include "platform/os/log_lines.h"
#include "platform/os/site.h"
#include "platform/ui/gui.h"
#include "platform/ui/messages.h"
#include "service/commands.h"

#include <fmt/core.h>

namespace kalvero {

void AskService(std::string_view cCmd, Clock& clock)
{
    AwaitInBackground([&] { Service(cCmd, clock); });
}

void WithServiceStopped(QWidget* oDlg, Clock& clock, const std::function<void()>& edit)
{
    const auto ask = [&](std::string_view cCmd, std::string cText) {
        const MyInfo wait(oDlg, {"Proszę czekać", std::move(cText)});
        AskService(cCmd, clock);
    };
    ask("STOP", "Trwa zatrzymywanie serwisu");
    Guarded(edit, oDlg);
    ask("START", "Trwa uruchamianie serwisu");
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
