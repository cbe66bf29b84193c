#include "desktop/main_loop.h"

#include "platform/os/paths.h"
#include "platform/os/site.h"
#include "platform/ui/messages.h"

namespace kalvero {
namespace {

constexpr struct {
    int code;
    void (*run)(const Desktop&);
} kCommands[] = {
    {-1, [](const Desktop& desktop) { WyjscieZProgramu(desktop.publics); }},
    {1, [](const Desktop& desktop) { desktop.CheckZlec(*desktop.session.xoAdo); }},
    {2, [](const Desktop& desktop) { desktop.CheckProd(*desktop.session.xoAdo); }},
    {50, [](const Desktop& desktop) { desktop.printTools.Wydruki(); }},
    {52, [](const Desktop& desktop) { desktop.printTools.DrukDef(); }},
    {102, [](const Desktop& desktop) { desktop.xoThread.AddCmd([&tools = desktop.printTools] { tools.KonfFisk(); }); }},
    {103, [](const Desktop& desktop) { desktop.printTools.StatModDruk(); }},
    {104, [](const Desktop& desktop) { desktop.printTools.MonitorWydrukow(); }},
    {155, [](const Desktop& desktop) { desktop.printTools.StatWydruk(); }},
};

void CheckStopFile(PublicVariables& publics)
{
    if (const auto file = FindName(GetSrvPatch(), kStopMonFile); Exists(file)) {
        Erase(file);
        WyjscieZProgramu(publics);
    }
}

} // namespace

void RunMainLoop(const Desktop& desktop)
{
    while (desktop.publics.nMainEvent != kCloseEvent)
        Guarded([&] { MainLoopPass(desktop, 500ms); });
}

void MainLoopPass(const Desktop& desktop, Duration timeout)
{
    auto& publics = desktop.publics;
    const auto event = AppEvent(timeout);
    publics.nMainEvent = event.code;
    if (event.code == kTrayEvent)
        desktop.tray.ZdarzenieIco(event.aEvent);
    CheckCmd(desktop);
    if (publics.xShow)
        return;
    CheckStopFile(publics);
    if (publics.xNextCmd > 0 && publics.xCmd == 0)
        publics.xCmd = publics.xNextCmd.exchange(0);
}

void CheckCmd(const Desktop& desktop)
{
    // Cleared first: a command that throws must not come again, and one that asks for the exit must be heard.
    const int xCmd = desktop.publics.xCmd.exchange(0);
    for (const auto& [code, run] : kCommands) {
        if (code == xCmd)
            run(desktop);
    }
}

void WyjscieZProgramu(PublicVariables& publics)
{
    publics.nMainEvent = kCloseEvent;
}

} // namespace kalvero
