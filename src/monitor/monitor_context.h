// What a monitor works with: the values that the program shares, the user, and the ERP libraries.
#pragma once

#include "platform/erp/document_procedures.h"
#include "platform/erp/documents.h"
#include "platform/erp/order_library.h"
#include "platform/erp/public_variables.h"
#include "platform/erp/report_printing.h"
#include "platform/erp/sap_bridge.h"
#include "platform/erp/session.h"

namespace kalvero {

struct MonitorContext {
    PublicVariables& publics;
    /// Its user, working date, quantity decimals and user variables. Not its connection: a monitor has its own.
    Session& session;
    DocumentLibrary& documents;
    DocumentProcedures& procedures;
    OrderLibrary& orders;
    OrderRefresh& refresh;
    PrintManager& printing;
    SapBridge& sap;
};

} // namespace kalvero
