// Writes statements.
#pragma once

#include "platform/db/value.h"

namespace kalvero {

/// A text with a "?" for each value, so that no value can change it.
struct Statement {
    std::string cSql;
    ValueList values;

    /// For a log: with literals in place of the "?", dates in the format `vSqlData`, and of bytes only their number.
    std::string Shown(std::string_view vSqlData) const;
};

/// The columns of a new row, with their values.
using NewRow = std::vector<std::pair<std::string, Value>>;

Statement SqlInsert(std::string_view cTable, NewRow aRow);

/// `cTemplate` with the `values` for "%1", "%2" and so on. The quotes around a text or a date are the template's.
std::string TransSql(std::string_view cTemplate, const ValueList& values);

/// The codes of a code list, in which commas separate them.
std::vector<std::string> CodesOf(std::string_view cCodes);

/// The same as string literals, for the brackets of an IN. A list without codes gives an empty literal.
std::string SqlSel(std::string_view cCodes);

} // namespace kalvero
