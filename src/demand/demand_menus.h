// The context menus of the demand monitor's lists: the only way to its warehouse documents.
#pragma once

#include "monitor/monitor_list.h"
#include "platform/ui/menu.h"

namespace kalvero {

inline constexpr std::string_view kMenuTitle = "Zapotrzebowanie produkcyjne";

/// The upper list's query, as last built, with its marker and with the filter in its place.
struct ShownQueries {
    std::string scSql;
    std::string scSqlWhere;
};

/// The menu of a list of raw materials, for its current row. `lUpperList` is the demand list; the settlement list
/// brings the upper list as `oData1`, for the costing items to reload it.
Menu HelpDaneSur(const ActionContext& a, bool lUpperList, MonitorList* oData1, const ShownQueries& queries);

/// The menu of the bottle list, for its current row. `oRozl` is the settlement list.
Menu HelpDaneBut(const ActionContext& a, MonitorList& oRozl);

} // namespace kalvero
