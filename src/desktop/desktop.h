// What the desktop program works with once its user has logged in. src/app decides which libraries these are.
#pragma once

#include "desktop/tray_icon.h"
#include "platform/erp/fiscal_print.h"
#include "platform/erp/print_tools.h"
#include "platform/erp/production_runner.h"
#include "platform/erp/sap_bridge.h"
#include "platform/erp/session.h"
#include "platform/erp/worker.h"

namespace kalvero {

struct Desktop {
    PublicVariables& publics;
    Session& session;
    Clock& clock;
    TrayIcon& tray;
    Worker& xoThread;

    ProductionRunner& runner;
    FiscalPrint& printing;
    PrintTools& printTools;
    SapBridge& sap;

    /// The monitors of material demands and of production reports.
    MonitorCheck CheckZlec;
    MonitorCheck CheckProd;
};

} // namespace kalvero
