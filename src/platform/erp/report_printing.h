// What Kalvero asks of the print manager and of the report engine: to print a list through a template, or to let the
// user edit the template.
#pragma once

#include "platform/db/sql_text.h"

#include <functional>

class QWidget;

namespace kalvero {

/// One run of a report on the template that the user chose. The calls come in the order of a run: StartRaport, the
/// fields of the first row, then either Designer, or StartLlDruk, Drukuj, the fields and DrukujPola of each row,
/// DrukujPolaEnd and Preview.
class ReportEngine {
public:
    virtual ~ReportEngine() = default;

    /// Prepares the report. False: go no further.
    virtual bool StartRaport() = 0;

    /// Declares fields of the current row, with their values. A field declared again takes the new value.
    virtual void DefineDbaData(const NewRow& fields) = 0;

    /// Starts the print job. False: go no further.
    virtual bool StartLlDruk() = 0;
    virtual void Drukuj() = 0;

    /// Prints the current row. `nPercent` tells how far the run has come.
    virtual void DrukujPola(double nPercent) = 0;
    virtual void DrukujPolaEnd() = 0;

    /// Shows what was printed.
    virtual void Preview() = 0;

    /// Lets the user edit the template.
    virtual void Designer() = 0;
};

using ReportRun = std::function<void(ReportEngine& engine)>;

class PrintManager {
public:
    virtual ~PrintManager() = default;

    /// Lets the user choose a template of `cFolder`, a folder of the site, and run `bDesign` or `bPrint` on it, as
    /// often as they like. Returns when the user is done. Only the GUI thread calls it.
    virtual void ManagerWydruku(QWidget* oDlg, std::string_view cTytul, std::string_view cFolder,
                                const ReportRun& bDesign, const ReportRun& bPrint) = 0;
};

} // namespace kalvero
