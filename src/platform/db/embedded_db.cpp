#include "platform/db/embedded_db.h"

#include "platform/db/comparison.h"
#include "platform/db/sql_tokens.h"
#include "platform/db/translator.h"
#include "platform/os/overloaded.h"
#include "platform/os/text.h"

#include <fmt/core.h>
#include <sqlite3.h>

#include <sys/stat.h>

namespace kalvero {
namespace {

constexpr std::string_view kSchema =
#include "schema.sql.inc"
    ;

struct Release {
    void operator()(sqlite3* database) const { sqlite3_close(database); }
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};

std::string_view BytesOf(const void* data, int size)
{
    return {static_cast<const char*>(data), static_cast<size_t>(size)};
}

std::string_view TextOf(sqlite3_value* value)
{
    const auto* text = sqlite3_value_text(value);
    return BytesOf(text, sqlite3_value_bytes(value));
}

// What SQLite is taught of T-SQL. A function that sets no result gives NULL.

int Collate(void*, int aSize, const void* a, int bSize, const void* b)
{
    return CompareText(BytesOf(a, aSize), BytesOf(b, bSize));
}

void Like(sqlite3_context* call, int, sqlite3_value** arguments)
{
    auto* pattern = arguments[0];
    auto* text = arguments[1];
    if (sqlite3_value_type(pattern) != SQLITE_NULL && sqlite3_value_type(text) != SQLITE_NULL)
        sqlite3_result_int(call, IsLike(TextOf(text), TextOf(pattern)));
}

void Year(sqlite3_context* call, int, sqlite3_value** arguments)
{
    if (const auto day = DatDat(std::string(TextOf(arguments[0]))))
        sqlite3_result_int(call, static_cast<int>(day->year()));
}

void Month(sqlite3_context* call, int, sqlite3_value** arguments)
{
    if (const auto day = DatDat(std::string(TextOf(arguments[0]))))
        sqlite3_result_int64(call, static_cast<unsigned>(day->month()));
}

constexpr struct {
    const char* name;
    int arguments;
    void (*call)(sqlite3_context*, int, sqlite3_value**);
} kFunctions[] = {{"LIKE", 2, Like}, {"YEAR", 1, Year}, {"MONTH", 1, Month}};

int Bind(sqlite3_stmt* statement, int number, const Value& value)
{
    const auto bindText = [&](const std::string& text, sqlite3_destructor_type lifetime) {
        return sqlite3_bind_text64(statement, number, text.data(), text.size(), lifetime, SQLITE_UTF8);
    };
    return std::visit(Overloaded{
                          [&](Null) { return sqlite3_bind_null(statement, number); },
                          [&](int64_t whole) { return sqlite3_bind_int64(statement, number, whole); },
                          [&](double real) { return sqlite3_bind_double(statement, number, real); },
                          [&](const std::string& text) { return bindText(text, SQLITE_STATIC); },
                          [&](Day day) { return bindText(DateText(day), SQLITE_TRANSIENT); },
                          [&](const Binary& binary) {
                              const auto& bytes = binary.bytes;
                              return sqlite3_bind_blob64(statement, number, bytes.data(), bytes.size(), SQLITE_STATIC);
                          },
                      },
                      value);
}

Value CellOf(sqlite3_value* cell, bool isDate)
{
    switch (sqlite3_value_type(cell)) {
    case SQLITE_INTEGER:
        return static_cast<int64_t>(sqlite3_value_int64(cell));
    case SQLITE_FLOAT:
        return sqlite3_value_double(cell);
    case SQLITE_TEXT: {
        Value text = std::string(TextOf(cell));
        const auto day = isDate ? DatDat(text) : std::nullopt;
        return day ? Value(*day) : std::move(text);
    }
    case SQLITE_BLOB:
        return Binary{std::string(BytesOf(sqlite3_value_blob(cell), sqlite3_value_bytes(cell)))};
    default:
        return Null();
    }
}

class EmbeddedDb final : public AdoDb {
public:
    EmbeddedDb(const fs::path& file, Duration timeout)
    {
        // It holds mail, which is not for every user. Not by open(): closing that would drop this process's locks.
        mknod(file.c_str(), S_IFREG | 0660, 0);
        sqlite3* opened = nullptr;
        const int status = sqlite3_open_v2(fs::absolute(file).c_str(), &opened,
                                           SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
        database_.reset(opened);
        Check(status);
        Check(sqlite3_busy_timeout(opened, static_cast<int>(timeout.count())));
        TeachDialect();
        UseWriteAheadLog(timeout);
        // A mail is deleted on its server once its row is committed, so a commit must reach the disk.
        Execute("PRAGMA synchronous = FULL");
        Execute("PRAGMA foreign_keys = ON");
        CreateSchemaWhenEmpty();
    }

private:
    void TeachDialect()
    {
        auto* database = database_.get();
        // Or a name in quotes that is no column would count as a text.
        Check(sqlite3_db_config(database, SQLITE_DBCONFIG_DQS_DML, 0, nullptr));
        Check(sqlite3_create_collation(database, kCollation, SQLITE_UTF8, nullptr, Collate));
        for (const auto& [name, arguments, call] : kFunctions) {
            Check(sqlite3_create_function(database, name, arguments, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, call,
                                          nullptr, nullptr));
        }
    }

    /// With it, readers and the one writer never wait for each other.
    void UseWriteAheadLog(Duration timeout)
    {
        // When two processes switch a new file at once, one of them is turned away without the usual wait.
        int status = SQLITE_OK;
        const auto answered = [&] {
            status = sqlite3_exec(database_.get(), "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr);
            return status != SQLITE_BUSY;
        };
        SystemClock().WaitUntil(answered, timeout);
        Check(status);
    }

    void CreateSchemaWhenEmpty()
    {
        const auto isEmpty = [this] { return !LogLog(GetSqlCmd("SELECT COUNT(*) FROM sqlite_schema")); };
        if (!isEmpty())
            return;
        InTransaction([&] {
            // Another process may have been quicker.
            if (isEmpty())
                ExecuteScript(kSchema);
        });
    }

    ResultSet Run(std::string_view cSql, const ValueList& values) override
    {
        const auto statement = Prepare(ToSqlite(cSql));
        if (sqlite3_bind_parameter_count(statement.get()) != std::ssize(values))
            throw DatabaseError("the statement has not one value for each \"?\"");
        for (int number = 0; const auto& value : values)
            Check(Bind(statement.get(), ++number, value));
        return statement ? Fetch(statement.get()) : ResultSet();
    }

    /// Null for an empty statement.
    std::unique_ptr<sqlite3_stmt, Release> Prepare(const std::string& sql)
    {
        sqlite3_stmt* prepared = nullptr;
        const char* end = nullptr;
        Check(sqlite3_prepare_v2(database_.get(), sql.c_str(), -1, &prepared, &end));
        std::unique_ptr<sqlite3_stmt, Release> statement(prepared);
        if (!IsBlank({end, sql.data() + sql.size()}))
            throw DatabaseError("there is more than one statement");
        return statement;
    }

    ResultSet Fetch(sqlite3_stmt* statement)
    {
        ResultSet result;
        std::vector<bool> isDate;
        for (int column = 0; column < sqlite3_column_count(statement); ++column) {
            const char* type = sqlite3_column_decltype(statement, column);
            result.fields.emplace_back(sqlite3_column_name(statement, column));
            isDate.push_back(type && StartsIgnoringCase(type, "DATE"));
        }

        int status = SQLITE_OK;
        while ((status = sqlite3_step(statement)) == SQLITE_ROW) {
            auto& row = result.rows.emplace_back();
            row.reserve(isDate.size());
            for (int column = 0; const bool date : isDate)
                row.push_back(CellOf(sqlite3_column_value(statement, column++), date));
        }
        Check(status);
        if (result.fields.empty())
            result.changed = static_cast<size_t>(sqlite3_changes64(database_.get()));
        return result;
    }

    void Check(int status) const
    {
        if (status != SQLITE_OK && status != SQLITE_DONE)
            throw DatabaseError(sqlite3_errmsg(database_.get()));
    }

    std::unique_ptr<sqlite3, Release> database_;
};

} // namespace

std::unique_ptr<AdoDb> OpenEmbedded(const fs::path& file, Duration timeout)
{
    try {
        return std::make_unique<EmbeddedDb>(file, timeout);
    } catch (const DatabaseError& error) {
        throw DatabaseError(fmt::format("{}: {}", file.string(), error.what()));
    }
}

void AddMissingTables(AdoDb& embedded)
{
    embedded.InTransaction([&] {
        // Each is "CREATE TABLE name" or "CREATE INDEX name".
        for (const auto statement : SplitStatements(kSchema)) {
            const auto name = Tokenize(statement).at(2).Content();
            if (!LogLog(embedded.GetSqlCmd("SELECT COUNT(*) FROM sqlite_schema WHERE name=?", {name})))
                embedded.Execute(statement);
        }
    });
}

} // namespace kalvero
