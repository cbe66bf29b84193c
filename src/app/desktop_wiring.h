// Ties the desktop program to the built-in ERP libraries, and holds the table of functions that are called by name.
#pragma once

#include "demand/demand_check.h"
#include "desktop/desktop.h"
#include "mail/mail_automation.h"
#include "platform/erp/built_in_print.h"
#include "platform/erp/built_in_runner.h"
#include "platform/erp/built_in_sap.h"
#include "platform/erp/windows/built_in_documents.h"
#include "platform/erp/windows/built_in_orders.h"
#include "platform/erp/windows/built_in_print_tools.h"
#include "platform/erp/windows/built_in_report_printing.h"
#include "production/report_check.h"
#include "settings/user_settings.h"

namespace kalvero {

class DesktopWiring {
public:
    DesktopWiring(PublicVariables& publics, Session& session, Clock& clock, TrayIcon& tray);

    const Desktop& Wired() const { return desktop_; }
    const NamedFunctions& ByName() const { return byName_; }

private:
    NamedFunctions FunctionsByName();

    NamedFunctions byName_;
    BuiltInRunner runner_;
    BuiltInPrint printing_;
    BuiltInPrintTools printTools_;
    BuiltInSap sap_;
    BuiltInDocuments documents_;
    BuiltInOrders orders_;
    BuiltInReportPrinting reports_;
    MonitorContext monitors_;
    DemandMonitor demand_;
    ReportMonitor production_;
    MailAutomation mail_;
    UserSettings userSettings_;
    Worker xoThread_;
    Desktop desktop_;
};

} // namespace kalvero
