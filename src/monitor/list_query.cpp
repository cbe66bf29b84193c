#include "monitor/list_query.h"

#include "platform/os/text.h"

#include <fmt/ranges.h>

namespace kalvero {

std::string WarehouseCondition(const std::vector<std::string>& warehouses, std::string_view cColumn, bool lTrim)
{
    std::vector<std::string> comparisons;
    for (const auto& code : warehouses)
        comparisons.push_back(fmt::format("{}='{}'", cColumn, ReplaceAll(lTrim ? Trim(code) : code, "'", "''")));
    return fmt::format("{}", fmt::join(comparisons, " OR "));
}

std::string Restricted(const std::string& condition)
{
    return condition.empty() ? "" : " AND (" + condition + ")";
}

std::string WithFilter(std::string_view cSql, std::string_view cWhere)
{
    return ReplaceAll(cSql, kWhere, cWhere);
}

} // namespace kalvero
