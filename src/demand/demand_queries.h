// The texts of the demand monitor's three list queries. Each holds the marker kWhere, for the filter of its list.
#pragma once

#include <string>
#include <vector>

namespace kalvero {

inline constexpr std::string_view kWhere = "##WHERE##";

/// The comparisons of `cColumn` with each warehouse, joined by " OR ". `lTrim` takes the blanks off each code.
std::string WarehouseCondition(const std::vector<std::string>& warehouses, std::string_view cColumn, bool lTrim);

/// The open material demands. `lStatus0` and `lStatus6` admit orders of those statuses beside 10.
std::string DemandQuery(const std::string& warehouseCondition, bool lStatus0, bool lStatus6);

/// Per order, item and warehouse, the production reports of orders that have bottle or cullet settlement rows.
std::string BottleQuery(const std::string& warehouseCondition);

/// The settlement rows of the orders that still need settling.
std::string SettlementQuery(const std::string& warehouseCondition);

/// `cSql` with `cWhere` in place of every marker.
std::string WithFilter(std::string_view cSql, std::string_view cWhere);

} // namespace kalvero
