// Turns the T-SQL that this system writes into the SQL of the embedded database. docs/database.md lists what it knows.
#pragma once

#include <string>
#include <string_view>

namespace kalvero {

/// What the embedded database calls the order of CompareText.
inline constexpr const char* kCollation = "Polish_CI_AS";

/// Empty for a statement that has no meaning there. What is not known passes unchanged, for SQLite to judge.
std::string ToSqlite(std::string_view cSql);

} // namespace kalvero
