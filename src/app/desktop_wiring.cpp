#include "app/desktop_wiring.h"

#include "demand/demand_window.h"
#include "desktop/station.h"
#include "desktop/tray_menu.h"
#include "monitor/document_protocol.h"
#include "monitor/filter_dialog.h"
#include "monitor/saved_filter.h"
#include "platform/os/shell_open.h"
#include "service/error_report.h"
#include "settings/host_list.h"
#include "settings/service_monitor.h"
#include "settings/settings_tree.h"

namespace kalvero {
DesktopWiring::DesktopWiring(PublicVariables& publics, Session& session, Clock& clock, TrayIcon& tray)
    : runner_(session, publics, clock), printing_(session.ini.Printers), printTools_(session, publics, byName_),
      documents_(session), orders_(session),
      reports_(clock), monitors_{publics, session, documents_, documents_, orders_, orders_, reports_, sap_},
      demand_(monitors_), production_(monitors_), mail_(clock), userSettings_(session, publics),
      xoThread_(clock), desktop_{publics,
                                 session,
                                 clock,
                                 tray,
                                 xoThread_,
                                 runner_,
                                 printing_,
                                 printTools_,
                                 sap_,
                                 runner_.Showing(BuiltInRunner::Rows::Demands,
                                                 [this](AdoDb& xoAdo) { demand_.CheckZlec(xoAdo); }),
                                 runner_.Showing(BuiltInRunner::Rows::Reports,
                                                 [this](AdoDb& xoAdo) { production_.CheckProd(xoAdo); })}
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

        {"CheckZlec", [&](AdoDb& xoAdo, QWidget* oParent, bool lSur) { demand_.CheckZlec(xoAdo, oParent, lSur); }},
        {"ShowDaneSap",
         [&](AdoDb& xoAdo, QWidget* oParent, DataSet& oData, DataSet& oRozl, bool lSur) {
             ShowDaneSap(monitors_, xoAdo, oParent, oData, oRozl, lSur, [this] { return demand_.LastQueries(); });
         }},
        {"CheckProd", [&](AdoDb& xoAdo, QWidget* oParent) { production_.CheckProd(xoAdo, oParent); }},
        {"DokMagPrd", [&](AdoDb& xoAdo, QWidget* oDlg,
                          const DokMagPrdCall& call) { return DokMagPrd(monitors_, xoAdo, oDlg, call); }},
        {"RefreshZlecenia",
         [&](AdoDb& xoAdo, QWidget* oDlg, const std::optional<std::string>& cWhere) {
             RefreshZlecenia(monitors_, xoAdo, oDlg, cWhere);
         }},
        {"GetWarSqlMonitor",
         [&](Text cPrev, Text cBaza, Text cPole) { return GetWarSqlMonitor(UserVar, cPrev, cBaza, cPole); }},
        {"UstawFiltrMonitor",
         [&](QWidget* oDlg, AdoDb& xoAdo, DataSet& oData, MyBrowse& oBrowse, Text cSql, Text cPrev, Text cBaza) {
             UstawFiltrMonitor(oDlg, monitors_, xoAdo, oData, oBrowse, cSql, cPrev, cBaza);
         }},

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
