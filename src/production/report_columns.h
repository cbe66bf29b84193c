// The columns of the production-report list: the mark, the report, and hidden ones of its item and order.
#pragma once

#include "platform/db/data_set.h"
#include "platform/ui/column_layout.h"
#include "production/report_marks.h"

namespace kalvero {

/// The key of the user's arrangement of the list.
inline constexpr std::string_view kReportLayout = "MonitorProd";

/// Read from `data` and `aSel` at each paint, with `xRoundIl` decimals.
BrowseColumns ReportColumns(const DataSet& data, const ReportMarks& aSel, const int& xRoundIl);

} // namespace kalvero
