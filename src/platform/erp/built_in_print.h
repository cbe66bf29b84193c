// The built-in print library: sends receipts from a spool folder, and labels from a table, to the devices or files that
// Kalvero.Ini names. It passes their bytes on as they are, and speaks no printer's protocol.
#pragma once

#include "platform/erp/fiscal_print.h"
#include "platform/os/kalvero_ini.h"
#include "platform/os/printer_port.h"

#include <set>
#include <utility>

namespace kalvero {

/// Whatever could not be printed waits for the next call.
class BuiltInPrint : public FiscalPrint {
public:
    explicit BuiltInPrint(PrinterSettings settings, Duration timeout = kPrinterTimeout);

    /// Makes the spool folder.
    void StartTxtPar(const PrintHost& oObj) override;

    /// Lets a failure that lasts be logged again.
    void ParagonAmc(const PrintHost& oObj) override;

    void CheckTxtPar(const PrintHost& oObj) override;
    void CheckPrintEtykieta(const PrintHost& oObj, PrintContext& context, const Parameters& aParam) override;

private:
    /// The receipts or the labels.
    struct Queue {
        /// Runs `step`, and logs its failure unless the pass before had the same.
        void Try(const PrintHost& oObj, const std::function<void()>& step);
        void BeginPass() { earlierFailures = std::exchange(failures, {}); }

        std::string_view name;
        std::set<std::string> failures;
        std::set<std::string> earlierFailures;
        /// Printed, but not yet taken out of the queue. Or a full disk would have them printed in every pass.
        std::set<std::string> printed;
    };

    void PrintReceipts(const PrintHost& oObj);
    void PrintLabels(const PrintHost& oObj, AdoDb& xoAdo);
    PrinterPort OpenPort(const PrintHost& oObj, const std::string& device, std::string_view key) const;

    PrinterSettings settings_;
    Duration timeout_;
    Queue receipts_{"receipts"};
    Queue labels_{"labels"};
};

} // namespace kalvero
