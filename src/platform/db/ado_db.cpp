#include "platform/db/ado_db.h"

#include "platform/db/sql_tokens.h"

namespace kalvero {

Value AdoDb::GetSqlCmd(std::string_view cSql, const ValueList& values)
{
    const auto result = Execute(cSql, values);
    return result.rows.empty() ? Value() : result.rows.front().front();
}

void AdoDb::ExecuteScript(std::string_view script)
{
    for (const auto statement : SplitStatements(script))
        Execute(statement);
}

} // namespace kalvero
