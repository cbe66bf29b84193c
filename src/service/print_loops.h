// What the two print loops do before, in and after their passes. The printing itself is the library's.
#pragma once

#include "platform/erp/fiscal_print.h"
#include "service/jobs.h"

namespace kalvero {

/// The work of LoopPrintPar, which also sets the printer's public variables.
Work ReceiptWork(std::shared_ptr<FiscalPrint> library, const fs::path& cPatch, PublicVariables& publics,
                 const Configuration& config);

/// The work of LoopPrinter. It connects once: after a failure it prints nothing until the service is restarted.
Work PrintServerWork(std::shared_ptr<FiscalPrint> library, const fs::path& cPatch, const PublicVariables& publics,
                     const Configuration& config);

} // namespace kalvero
