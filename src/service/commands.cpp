#include "service/commands.h"

#include "platform/os/service_app.h"
#include "platform/os/site.h"
#include "platform/os/text.h"
#include "service/kalvero_service.h"
#include "service/serv_ctrl.h"

#include <fmt/core.h>

#include <algorithm>
#include <cstdlib>

namespace kalvero {
namespace {

struct Context {
    const Logger& oLog;
    const ServCtrl& controller;
    Clock& clock;
    const MakeJobs& makeJobs;
};

CommandResult Failure(std::string reason)
{
    return {.ok = false, .lines = {std::move(reason)}};
}

CommandResult LoggedFailure(const Context& ctx, const std::string& reason)
{
    ctx.oLog.Log(reason);
    return Failure(reason);
}

CommandResult Install(const Context& ctx)
{
    ctx.controller.Install(ServCtrl::Registration());
    return {};
}

template <void (ServiceController::*Operation)() const>
CommandResult Control(const Context& ctx)
{
    (ctx.controller.*Operation)();
    return {};
}

CommandResult Status(const Context& ctx)
{
    const auto status = ctx.controller.GetUpdatedControl();
    if (!status)
        return LoggedFailure(ctx, fmt::format("Blad kontrolera : {}", kServiceName));

    const std::vector<std::string> report = {
        "Typ:" + status->serviceType,           fmt::format("Stan:{}", StateName(status->currentState)),
        "Kontrola:" + status->controlsAccepted, "Start:" + status->startType,
        "Bledy:" + status->errorControl,        "Sciezka:" + status->pathName,
        "Nazwa:" + status->startName,           "Opis:" + status->displayName,
    };
    ctx.oLog.LogEntry(report);
    return {.lines = report};
}

CommandResult List(const Context& ctx)
{
    const auto names = ctx.controller.InstalledServices();
    for (const auto& name : names)
        ctx.oLog.Log(name);
    return {.lines = names};
}

CommandResult Run(const Context& ctx)
{
    const auto status = ctx.controller.GetUpdatedControl();
    if (!status)
        return LoggedFailure(ctx, "Serwis nie jest zainstalowany");

    ServiceApp app(ctx.controller.LockFile(), GetSrvPatch());
    KalveroS service(GetSrvPatch(), ctx.clock, app.StopRequest());
    service.InitClass(ctx.makeJobs);
    service.SetRootDirectory(status->directory);
    app.ReportRunning();
    // A pass that hangs cannot be joined, and nothing that it uses may be destroyed under it. The exit is still a
    // success, or a supervisor would restart a service that was told to stop.
    if (!service.Start())
        std::_Exit(EXIT_SUCCESS);
    return {};
}

struct ServiceCommand {
    std::string_view word;
    std::string_view firstLogLine;
    ControllerError errorId;
    CommandResult (*run)(const Context&);
};

constexpr ServiceCommand kCommands[] = {
    {"INSTALL", "Instalacja serwisu", kInstallFailed, Install},
    {"UNINSTALL", "Deinstalacja serwisu", kUninstallFailed, Control<&ServiceController::Uninstall>},
    {"START", "Start serwisu", kStartFailed, Control<&ServiceController::Start>},
    {"STOP", "Stop serwisu", kStopFailed, Control<&ServiceController::Stop>},
    {"STATUS", "", kQueryFailed, Status},
    {"LIST", "", kListFailed, List},
    {"RUN", "Uruchomienie serwisu", kRunFailed, Run},
};

CommandResult UnknownCommand(std::string_view cCmd)
{
    auto reason = fmt::format("unknown service command \"{}\"; use one of", cCmd);
    for (const auto& command : kCommands)
        reason.append(" ").append(command.word);
    return Failure(reason);
}

} // namespace

CommandResult Service(std::string_view cCmd, Clock& clock, const MakeJobs& makeJobs)
{
    const Logger oLog(GetSrvPatch());
    const ServCtrl controller(oLog, clock);
    if (!ChkOsVersion(ThisOperatingSystem(), oLog))
        return Failure("this operating system cannot run services");

    const auto command = std::ranges::find(kCommands, Upper(cCmd), &ServiceCommand::word);
    if (command == std::end(kCommands))
        return UnknownCommand(cCmd);

    if (!command->firstLogLine.empty())
        oLog.Log(command->firstLogLine);
    try {
        return command->run({oLog, controller, clock, makeJobs});
    } catch (const std::exception& error) {
        controller.LogError(command->errorId, error.what());
        return Failure(error.what());
    }
}

std::optional<ServiceState> CurrentServiceState(Clock& clock)
{
    const Logger oLog(GetSrvPatch());
    const ServCtrl controller(oLog, clock);
    try {
        if (const auto status = controller.GetUpdatedControl())
            return status->currentState;
    } catch (const std::exception& error) {
        controller.LogError(kQueryFailed, error.what());
    }
    return std::nullopt;
}

} // namespace kalvero
