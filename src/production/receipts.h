// Receipt of production into stock: one report, or many at once, always in one PW document.
#pragma once

#include "monitor/monitor_list.h"
#include "production/report_choice.h"

namespace kalvero {

/// The line of a PW document that receives what remains of the report on `row`, under its order's batch and
/// best-before date, into the report's warehouse or else the order's.
PozDokMag ReportLine(const Row& row);

/// Receives the current row's report. A saved document empties the marks and reloads the list.
void PrzyjecieNaStan(const ActionContext& a, ReportMarks& aSel);

/// The same for every report of the list that `nMode` takes, in the list's order. The list ends on its first row.
void PrzyjecieMulti(const ActionContext& a, ReportsOf nMode, ReportMarks& aSel);

} // namespace kalvero
