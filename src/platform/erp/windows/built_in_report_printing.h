// The built-in print manager: the user picks one of the HTML templates of a list's folder, to print or to design.
#pragma once

#include "platform/erp/report_printing.h"
#include "platform/os/clock.h"

namespace kalvero {

class BuiltInReportPrinting : public PrintManager {
public:
    /// The printouts bear the date of `clock`.
    explicit BuiltInReportPrinting(const Clock& clock) : clock_(clock) {}

    void ManagerWydruku(QWidget* oDlg, std::string_view cTytul, std::string_view cFolder, const ReportRun& bDesign,
                        const ReportRun& bPrint) override;

private:
    const Clock& clock_;
};

} // namespace kalvero
