#include "app/desktop_wiring.h"

#include "desktop/station.h"
#include "desktop/tray_menu.h"
#include "platform/os/shell_open.h"
#include "service/error_report.h"
#include "settings/host_list.h"
#include "settings/service_monitor.h"
#include "settings/settings_tree.h"

namespace kalvero {
namespace {

[[noreturn]] void MissingMonitor(AdoDb&)
{
    throw std::runtime_error("Ta wersja programu nie ma jeszcze tego monitora.");
}

} // namespace

DesktopWiring::DesktopWiring(PublicVariables& publics, Session& session, Clock& clock, TrayIcon& tray)
    : runner_(session, publics, clock), printing_(session.ini.Printers), printTools_(session, publics, byName_),
      mail_(clock), userSettings_(session, publics),
      xoThread_(clock), desktop_{publics,
                                 session,
                                 clock,
                                 tray,
                                 xoThread_,
                                 runner_,
                                 printing_,
                                 printTools_,
                                 sap_,
                                 runner_.Showing(BuiltInRunner::Rows::Demands, MissingMonitor),
                                 runner_.Showing(BuiltInRunner::Rows::Reports, MissingMonitor)}
{
    byName_ = FunctionsByName();
}

NamedFunctions DesktopWiring::FunctionsByName()
{
    using Text = const std::string&;
    auto& publics = desktop_.publics;
    auto& UserVar = desktop_.session.UserVar;
    auto& clock = desktop_.clock;
    return {
        {"HideIcon", [&] { desktop_.tray.HideIcon(); }},
        {"MenuTrayIco", [&](Point aPos) { MenuTrayIco(aPos, publics, UserVar, clock); }},
        {"SetSapUsrRe", [&](int nUser) { SetSapUsrRe(nUser, UserVar, publics); }},
        {"SetSapProfil", [&](int nProfil) { SetSapProfil(nProfil, UserVar, publics); }},
        // A thread needs no preparing: its data sets are its own objects.
        {"RunBlock", [](const std::function<void()>& bBlock) { bBlock(); }},

        {"KontrolaPoczty", [&](const fs::path& cPatch) { mail_.KontrolaPoczty(cPatch); }},
        {"ErrorSer", ErrorSer},
        {"NewRunShell", [&](Text cFile, Text cParams, Text cDir) { return NewRunShell(cFile, cParams, cDir, clock); }},

        {"OitmWaga", [&](AdoDb& oSql, Text cIndeks) { return sap_.OitmWaga(oSql, cIndeks).value_or(0); }},
        {"DefineOitm",
         [&](AdoDb& oSql, Text cIndeks, Text cPrefix) { return sap_.DefineOitm(oSql, cIndeks, cPrefix); }},
        {"ViewTriggers", [&] { sap_.ViewTriggers(); }},
        {"StanMagazynu", [&] { sap_.StanMagazynuSap(); }},

        {"KonfigServ", [&](QWidget* oParent) { KonfigServ(oParent, clock); }},
        {"ServLokalizacje", [&](QWidget* oParent) { ServLokalizacje(oParent, clock); }},
        {"KonfiguracjaUser",
         [&](QWidget* oParent, bool lPrinters) { userSettings_.KonfiguracjaUser(oParent, lPrinters); }},
        {"KonfigAll", KonfigAll},
    };
}

} // namespace kalvero
