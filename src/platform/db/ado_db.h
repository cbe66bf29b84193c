// A connection to a database. Whatever the engine, it is spoken to in T-SQL.
#pragma once

#include "platform/db/value.h"

#include <functional>
#include <stdexcept>

namespace kalvero {

/// Every failure of a database. The reason never holds the password.
class DatabaseError : public std::runtime_error {
public:
    using runtime_error::runtime_error;
};

struct ResultSet {
    /// Names may repeat.
    std::vector<std::string> fields;
    std::vector<ValueList> rows;
    /// The rows that an INSERT, UPDATE or DELETE changed.
    size_t changed = 0;
};

/// One thread at a time may use it, and may hand it to another.
class AdoDb {
public:
    AdoDb() = default;
    virtual ~AdoDb() = default;
    AdoDb(const AdoDb&) = delete;
    AdoDb& operator=(const AdoDb&) = delete;

    /// Runs one statement, with one of the `values` for each "?" in it.
    ResultSet Execute(std::string_view cSql, const ValueList& values = {}) { return Run(cSql, values); }

    /// The first cell of a query; NULL when it has no row.
    Value GetSqlCmd(std::string_view cSql, const ValueList& values = {});

    /// Runs statements that end in semicolons, in turn.
    void ExecuteScript(std::string_view script);

    /// Commits what `work` does, or undoes all of it when that throws. When the commit itself throws, it may still have
    /// worked. Transactions do not nest.
    ///
    /// The embedded database admits one at a time. On SQL Server, a read that a write depends on needs a lock hint.
    void InTransaction(const std::function<void()>& work);

private:
    virtual ResultSet Run(std::string_view cSql, const ValueList& values) = 0;
};

} // namespace kalvero
