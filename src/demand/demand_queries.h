// The texts of the demand monitor's three list queries, each holding the marker kWhere for the filter of its list,
// and the condition of a search in a list.
#pragma once

#include "monitor/list_query.h"

namespace kalvero {

/// The open material demands. `lStatus0` and `lStatus6` admit orders of those statuses beside 10.
std::string DemandQuery(const std::string& warehouseCondition, bool lStatus0, bool lStatus6);

/// Per order, item and warehouse, the production reports of orders that have bottle or cullet settlement rows.
std::string BottleQuery(const std::string& warehouseCondition);

/// The settlement rows of the orders that still need settling.
std::string SettlementQuery(const std::string& warehouseCondition);

/// The condition with which a search of `cText` filters the field `cField`. A leading asterisk looks inside.
std::string SearchCondition(std::string_view cField, std::string_view cText);

} // namespace kalvero
