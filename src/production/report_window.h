// The window "Nowe raporty produkcyjne": the open production reports, with a mark in front of each.
#pragma once

#include "monitor/monitor_context.h"
#include "platform/db/data_set.h"

#include <functional>

namespace kalvero {

/// Shows the reports until the user closes the window. Any thread may call it; `oParent`, when given, owns the window
/// and gets the focus back. `cSql` is the list's query with its marker, for the filter; `scSql` gives the query of the
/// last window prepared, for the menu to show.
void ShowDaneProd(MonitorContext& ctx, AdoDb& xoAdo, QWidget* oParent, DataSet& oData, const std::string& cSql,
                  std::function<std::string()> scSql);

} // namespace kalvero
