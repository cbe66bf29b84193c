#include "desktop/program_start.h"

#include "desktop/auto_export.h"
#include "desktop/main_loop.h"
#include "desktop/station.h"
#include "desktop/tray_menu.h"
#include "platform/os/log_lines.h"
#include "platform/os/paths.h"
#include "platform/os/site.h"
#include "platform/ui/messages.h"
#include "service/logger.h"

#include <cstdlib>
#include <fcntl.h>

namespace kalvero {
namespace {

using Hundredths = std::chrono::duration<int64_t, std::centi>;

/// Holds the lock on Kalvero.Run, which ends with the process. Where that file cannot be made there is no guard.
class InstanceGuard {
public:
    InstanceGuard()
    {
        Attempt("Single-instance guard",
                [this] { nHandle_.emplace(FindName(GetSrvPatch(), kRunFile), O_RDONLY | O_CREAT); });
    }

    bool IsFirst() { return !nHandle_ || nHandle_->TryLock(); }

private:
    std::optional<File> nHandle_;
};

void SetUpStation(std::string_view cParam, const Desktop& desktop)
{
    auto& publics = desktop.publics;
    auto& session = desktop.session;
    desktop.tray.MenuTray([&](Point aPos) { MenuTrayIco(aPos, publics, session.UserVar, desktop.clock); });
    ReadRole(cParam, session.ini, publics);
    if (!publics.xService && !publics.xMezu) {
        // Not shown: the program works without the lists, and an automatic export has nobody to close a message.
        Attempt("Station lists", [&] { DefBaza(session, publics); });
        DefParamFv(publics, session.ini.Production);
    }
    ReadUserVariables(session.UserVar, publics);
    publics.xStart = true;
}

void RegisterJobs(const Desktop& desktop)
{
    const auto& publics = desktop.publics;
    if (publics.xMezu) {
        const PrintHost oObj{GetSrvPatch(), [](auto cText) { Logger(GetSrvPatch()).Log(cText); }, publics};
        desktop.xoThread.AddCmd([&desktop, oObj] { desktop.printing.StartTxtPar(oObj); });
        desktop.xoThread.AddCmd([&desktop, oObj] { desktop.printing.CheckTxtPar(oObj); }, 1s);
    } else if (!publics.xService && !publics.xKlient && publics.xTolmera) {
        const auto check = [&] {
            desktop.runner.CheckRunQvo(Hundredths(publics.nInterVal), desktop.CheckZlec, desktop.CheckProd);
        };
        desktop.xoThread.AddCmd([&] { desktop.runner.StartRunQvo(); });
        desktop.xoThread.AddCmd(check, Hundredths(publics.xWydSec));
    }
}

double SecondsSinceMidnight(LocalTime now)
{
    return std::chrono::duration<double>(now - std::chrono::floor<std::chrono::days>(now)).count();
}

/// The job under way may be waiting for a window of its own, or be about to ask for one.
void EndJobs(Worker& xoThread)
{
    xoThread.Stop();
    while (!xoThread.HasEnded()) {
        CloseAllDialogs();
        AppEvent(10ms);
    }
}

} // namespace

int ProgramStart(std::string_view cParam, const Desktop& desktop)
{
    const bool lAuto = IsAutoExport(cParam);
    InstanceGuard guard;
    if (!guard.IsFirst()) {
        if (lAuto)
            ReportFailedExport("the tray program is already running in this directory");
        return lAuto ? EXIT_FAILURE : EXIT_SUCCESS;
    }

    SetUpStation(cParam, desktop);
    RegisterJobs(desktop);
    desktop.tray.IconTekst(Icon::Normal);
    desktop.publics.xLastSec = SecondsSinceMidnight(desktop.clock.Now());
    desktop.publics.nMainEvent = 0;

    bool ok = true;
    if (lAuto)
        ok = AutoExport(desktop);
    else
        RunMainLoop(desktop);

    WyjscieZProgramu(desktop.publics);
    EndJobs(desktop.xoThread);
    if (!lAuto && desktop.session.CloseLl)
        Guarded(desktop.session.CloseLl);
    desktop.tray.HideTrayIco();
    return ok ? EXIT_SUCCESS : EXIT_FAILURE;
}

} // namespace kalvero
