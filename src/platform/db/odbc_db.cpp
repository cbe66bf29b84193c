#include "platform/db/odbc_db.h"

#include "platform/os/encoding.h"
#include "platform/os/overloaded.h"
#include "platform/os/system.h"

#include <fmt/format.h>
#include <sqlext.h>

#include <algorithm>
#include <clocale>
#include <deque>

namespace kalvero {
namespace {

SQLWCHAR* Wide(std::u16string& text)
{
    static_assert(sizeof(SQLWCHAR) == sizeof(char16_t));
    return reinterpret_cast<SQLWCHAR*>(text.data());
}

/// ODBC takes the number of an attribute in place of a pointer.
SQLPOINTER Attribute(SQLULEN number)
{
    return reinterpret_cast<SQLPOINTER>(number); // NOLINT(performance-no-int-to-ptr): what the interface wants
}

/// The driver manager converts text by the locale in which a connection was made, and the program's is ASCII.
class Utf8Locale {
public:
    Utf8Locale()
    {
        static const locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
        before_ = uselocale(utf8);
    }
    ~Utf8Locale() { uselocale(before_); }
    Utf8Locale(const Utf8Locale&) = delete;
    Utf8Locale& operator=(const Utf8Locale&) = delete;

private:
    locale_t before_;
};

/// An environment, a connection or a statement.
class Handle {
public:
    Handle(SQLSMALLINT type, SQLHANDLE parent) : type_(type)
    {
        if (!SQL_SUCCEEDED(SQLAllocHandle(type, parent, &handle_)))
            throw DatabaseError("ODBC gives no handle");
    }

    ~Handle()
    {
        if (type_ == SQL_HANDLE_DBC)
            SQLDisconnect(handle_);
        SQLFreeHandle(type_, handle_);
    }

    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;

    operator SQLHANDLE() const { return handle_; }

    /// Throws when a call on this handle has failed. Returns false when it found no more data.
    bool Check(SQLRETURN status) const
    {
        if (!SQL_SUCCEEDED(status) && status != SQL_NO_DATA)
            throw DatabaseError(Reasons());
        return status != SQL_NO_DATA;
    }

private:
    std::string Reasons() const
    {
        std::vector<std::string> reasons;
        std::u16string state(SQL_SQLSTATE_SIZE + 1, 0);
        std::u16string text(2048, 0);
        SQLINTEGER code = 0;
        SQLSMALLINT length = 0;
        for (SQLSMALLINT record = 1;
             SQL_SUCCEEDED(SQLGetDiagRecW(type_, handle_, record, Wide(state), &code, Wide(text),
                                          static_cast<SQLSMALLINT>(text.size()), &length));
             ++record)
            // The driver's text ends at its first NUL, where c_str() cuts it.
            reasons.push_back(FromUtf16(text.c_str())); // NOLINT(readability-redundant-string-cstr)
        return reasons.empty() ? "the ODBC driver gives no reason" : fmt::to_string(fmt::join(reasons, "; "));
    }

    SQLSMALLINT type_;
    SQLHANDLE handle_ = SQL_NULL_HANDLE;
};

/// A value in the form that the driver reads when the statement runs. Points into the value, and into itself.
class Parameter {
public:
    Parameter(const Handle& statement, SQLUSMALLINT number, const Value& value)
    {
        const auto bind = [&](SQLSMALLINT ourType, SQLSMALLINT sqlType, const void* data, size_t bytes, size_t width) {
            length_ = data ? static_cast<SQLLEN>(bytes) : SQL_NULL_DATA;
            statement.Check(SQLBindParameter(statement, number, SQL_PARAM_INPUT, ourType, sqlType,
                                             // An input parameter is only read, whatever the type says.
                                             // NOLINTNEXTLINE(cppcoreguidelines-pro-type-const-cast)
                                             std::max<size_t>(width, 1), 0, const_cast<void*>(data),
                                             static_cast<SQLLEN>(bytes), &length_));
        };
        std::visit(Overloaded{
                       [&](Null) { bind(SQL_C_WCHAR, kShortText, nullptr, 0, 0); },
                       [&](const int64_t& whole) { bind(SQL_C_SBIGINT, SQL_BIGINT, &whole, sizeof whole, 0); },
                       [&](const double& real) { bind(SQL_C_DOUBLE, SQL_DOUBLE, &real, sizeof real, 0); },
                       [&](const std::string& text) {
                           text_ = ToUtf16(text);
                           const SQLSMALLINT type = text_.size() > kLongestShortText ? kLongText : kShortText;
                           bind(SQL_C_WCHAR, type, text_.data(), text_.size() * sizeof(char16_t), text_.size());
                       },
                       [&](Day day) {
                           date_ = {static_cast<SQLSMALLINT>(static_cast<int>(day.year())),
                                    static_cast<SQLUSMALLINT>(static_cast<unsigned>(day.month())),
                                    static_cast<SQLUSMALLINT>(static_cast<unsigned>(day.day()))};
                           bind(SQL_C_TYPE_DATE, SQL_TYPE_DATE, &date_, sizeof date_, kIsoDate.size());
                       },
                       [&](const Binary& binary) {
                           const auto& bytes = binary.bytes;
                           bind(SQL_C_BINARY, SQL_LONGVARBINARY, bytes.data(), bytes.size(), bytes.size());
                       },
                   },
                   value);
    }

private:
    static constexpr SQLSMALLINT kShortText = SQL_WVARCHAR;
    static constexpr SQLSMALLINT kLongText = SQL_WLONGVARCHAR;
    static constexpr size_t kLongestShortText = 4000;

    SQLLEN length_ = 0;
    std::u16string text_;
    SQL_DATE_STRUCT date_{};
};

/// A column of the row that a statement stands on.
struct Column {
    const Handle& statement;
    SQLUSMALLINT number;
    SQLSMALLINT sqlType = 0;

    Value Read() const
    {
        switch (sqlType) {
        case SQL_BIT:
        case SQL_TINYINT:
        case SQL_SMALLINT:
        case SQL_INTEGER:
        case SQL_BIGINT:
            return OrNull(Fixed<int64_t>(SQL_C_SBIGINT));
        case SQL_DECIMAL:
        case SQL_NUMERIC:
        case SQL_REAL:
        case SQL_FLOAT:
        case SQL_DOUBLE:
            return OrNull(Fixed<double>(SQL_C_DOUBLE));
        case SQL_TYPE_DATE:
        case SQL_TYPE_TIMESTAMP: {
            const auto date = Fixed<SQL_DATE_STRUCT>(SQL_C_TYPE_DATE);
            return date ? Value(std::chrono::year(date->year) / date->month / date->day) : Value();
        }
        case SQL_BINARY:
        case SQL_VARBINARY:
        case SQL_LONGVARBINARY: {
            auto bytes = Long<char>(SQL_C_BINARY);
            return bytes ? Value(Binary{std::move(*bytes)}) : Value();
        }
        default: {
            const auto text = Long<char16_t>(SQL_C_WCHAR);
            return text ? Value(FromUtf16(*text)) : Value();
        }
        }
    }

    template <typename Number>
    static Value OrNull(std::optional<Number> cell)
    {
        return cell ? Value(*cell) : Value();
    }

    template <typename Cell>
    std::optional<Cell> Fixed(SQLSMALLINT ourType) const
    {
        Cell cell{};
        SQLLEN length = 0;
        statement.Check(SQLGetData(statement, number, ourType, &cell, sizeof cell, &length));
        return length == SQL_NULL_DATA ? std::nullopt : std::optional(cell);
    }

    /// Comes in blocks, each of a text with a NUL at its end.
    template <typename Unit>
    std::optional<std::basic_string<Unit>> Long(SQLSMALLINT ourType) const
    {
        Unit block[8192];
        const size_t room = std::size(block) - (ourType == SQL_C_BINARY ? 0 : 1);
        std::basic_string<Unit> cell;
        SQLLEN left = 0;
        while (statement.Check(SQLGetData(statement, number, ourType, block, sizeof block, &left))) {
            if (left == SQL_NULL_DATA)
                return std::nullopt;
            const auto units = left == SQL_NO_TOTAL ? SIZE_MAX : static_cast<size_t>(left) / sizeof(Unit);
            cell.append(block, std::min(units, room));
            if (units <= room)
                break;
        }
        return cell;
    }
};

ResultSet Fetch(const Handle& statement)
{
    ResultSet result;
    std::vector<Column> columns;
    SQLSMALLINT count = 0;
    statement.Check(SQLNumResultCols(statement, &count));
    for (SQLUSMALLINT number = 1; number <= count; ++number) {
        // Clang 14 does not make an aggregate from round brackets.
        auto& column = columns.emplace_back(Column{statement, number});
        std::u16string name(256, 0);
        statement.Check(SQLDescribeColW(statement, number, Wide(name), static_cast<SQLSMALLINT>(name.size()), nullptr,
                                        &column.sqlType, nullptr, nullptr, nullptr));
        // The driver's name ends at its first NUL, where c_str() cuts it.
        result.fields.push_back(FromUtf16(name.c_str())); // NOLINT(readability-redundant-string-cstr)
    }
    if (count == 0) {
        SQLLEN changed = 0;
        statement.Check(SQLRowCount(statement, &changed));
        result.changed = static_cast<size_t>(std::max<SQLLEN>(changed, 0));
    }
    while (count > 0 && statement.Check(SQLFetch(statement))) {
        auto& row = result.rows.emplace_back();
        row.reserve(columns.size());
        for (const auto& column : columns)
            row.push_back(column.Read());
    }
    return result;
}

class OdbcDb final : public AdoDb {
public:
    OdbcDb(std::string_view cConn, Duration timeout)
        : seconds_(static_cast<SQLULEN>(std::chrono::ceil<std::chrono::seconds>(timeout).count())),
          connection_(SQL_HANDLE_DBC, Version3(environment_))
    {
        connection_.Check(SQLSetConnectAttr(connection_, SQL_ATTR_LOGIN_TIMEOUT, Attribute(seconds_), 0));
        auto text = ToUtf16(cConn);
        connection_.Check(
            SQLDriverConnectW(connection_, nullptr, Wide(text), SQL_NTS, nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT));
    }

private:
    static SQLHANDLE Version3(const Handle& environment)
    {
        environment.Check(SQLSetEnvAttr(environment, SQL_ATTR_ODBC_VERSION, Attribute(SQL_OV_ODBC3), 0));
        return environment;
    }

    ResultSet Run(std::string_view cSql, const ValueList& values) override
    {
        std::deque<Parameter> parameters;
        const Handle statement(SQL_HANDLE_STMT, connection_);
        statement.Check(SQLSetStmtAttr(statement, SQL_ATTR_QUERY_TIMEOUT, Attribute(seconds_), 0));
        for (SQLUSMALLINT number = 0; const auto& value : values)
            parameters.emplace_back(statement, ++number, value);

        auto text = ToUtf16(cSql);
        statement.Check(SQLExecDirectW(statement, Wide(text), static_cast<SQLINTEGER>(text.size())));
        auto result = Fetch(statement);
        // The error of a trigger comes only after the statement's own result.
        while (statement.Check(SQLMoreResults(statement))) {
        }
        return result;
    }

    SQLULEN seconds_;
    Handle environment_{SQL_HANDLE_ENV, SQL_NULL_HANDLE};
    Handle connection_;
};

} // namespace

std::unique_ptr<AdoDb> OpenOdbc(std::string_view cConn, Duration timeout)
{
    IgnoreBrokenPipes();
    const Utf8Locale locale;
    return std::make_unique<OdbcDb>(cConn, timeout);
}

} // namespace kalvero
