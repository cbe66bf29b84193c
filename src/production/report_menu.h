// The context menu of the production-report list: receipts into stock, and marking.
#pragma once

#include "monitor/monitor_list.h"
#include "platform/ui/menu.h"
#include "production/report_marks.h"

namespace kalvero {

inline constexpr std::string_view kReportMenuTitle = "Dane produkcyjne";

/// The menu for the list's current row. `scSql` is the list query of the last window that was prepared.
Menu HelpDaneProd(const ActionContext& a, ReportMarks& aSel, const std::string& scSql);

} // namespace kalvero
