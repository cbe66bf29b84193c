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

// By statements, and not by ODBC's own calls: those have no time-out, and lose track when the server has rolled back.
void AdoDb::InTransaction(const std::function<void()>& work)
{
    try {
        Execute("BEGIN TRANSACTION");
        work();
        Execute("COMMIT TRANSACTION");
    } catch (...) {
        try {
            Execute("ROLLBACK TRANSACTION");
        } catch (const DatabaseError&) {
            // The transaction has ended already, with the error or with the connection.
        }
        throw;
    }
}

} // namespace kalvero
