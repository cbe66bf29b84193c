// The text of the production-report list's query, which holds the marker kWhere for the list's filter.
#pragma once

#include "monitor/list_query.h"

namespace kalvero {

/// The prefix of the list's saved filter, and the table that it filters.
inline constexpr std::string_view kReportFilter = "Monitor_Wyb_";
inline constexpr std::string_view kReportTable = "PrdRapProd";

/// The production reports not yet received into stock, of the warehouses that the condition admits, each with its
/// order and its item.
std::string ReportQuery(const std::string& warehouseCondition);

} // namespace kalvero
