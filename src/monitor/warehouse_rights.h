// Which warehouses a user may see in the monitors.
#pragma once

#include "platform/db/ado_db.h"

namespace kalvero {

/// What the list holds for a user who may see no warehouse: a code that no warehouse has.
inline constexpr std::string_view kNoWarehouse = "XXX!!XXX";

/// The codes of the warehouses in which the second character of the user's rights is 1, as stored and in the order
/// that the database gives them. Never empty. A query that fails counts as one without rows; the default log says why.
std::vector<std::string> GetMagMon(AdoDb& xoAdo, const std::string& xUser);

} // namespace kalvero
