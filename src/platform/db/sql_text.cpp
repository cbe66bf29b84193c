#include "platform/db/sql_text.h"

#include "platform/db/sql_tokens.h"
#include "platform/os/overloaded.h"
#include "platform/os/text.h"

#include <fmt/format.h>

#include <charconv>

namespace kalvero {
namespace {

/// Never with an exponent.
std::string PlainDigits(double number)
{
    char digits[400];
    return {digits, std::to_chars(digits, std::end(digits), number, std::chars_format::fixed).ptr};
}

std::string WithoutQuotes(const Value& value, std::string_view dateFormat)
{
    return std::visit(Overloaded{
                          [](Null) { return std::string("NULL"); },
                          [](int64_t whole) { return std::to_string(whole); },
                          [](double real) { return PlainDigits(real); },
                          [](const std::string& text) { return ReplaceAll(text, "'", "''"); },
                          [&](Day day) { return DateText(day, dateFormat); },
                          [](const Binary& binary) { return fmt::format("<{} bytes>", binary.bytes.size()); },
                      },
                      value);
}

std::string Literal(const Value& value, std::string_view dateFormat)
{
    const auto text = WithoutQuotes(value, dateFormat);
    if (std::holds_alternative<std::string>(value))
        return "N'" + text + "'";
    return std::holds_alternative<Day>(value) ? "'" + text + "'" : text;
}

} // namespace

std::string Statement::Shown(std::string_view vSqlData) const
{
    std::string shown;
    size_t used = 0;
    for (const auto& token : Tokenize(cSql)) {
        shown += token.spaced ? " " : "";
        shown += token.Is("?") ? Literal(values.at(used++), vSqlData) : token.text;
    }
    return shown;
}

// NOLINTNEXTLINE(performance-unnecessary-value-param): its values are moved out, which the check does not see
Statement SqlInsert(std::string_view cTable, NewRow aRow)
{
    std::vector<std::string> columns;
    std::vector<std::string_view> places;
    ValueList values;
    for (auto& [column, value] : aRow) {
        // A NULL that is passed as a value has a type, which SQL Server will not convert to every other.
        const bool null = std::holds_alternative<Null>(value);
        columns.push_back("[" + column + "]");
        places.push_back(null ? "NULL" : "?");
        if (!null)
            values.push_back(std::move(value));
    }
    return {fmt::format("INSERT INTO {} ({}) VALUES ({})", cTable, fmt::join(columns, ","), fmt::join(places, ",")),
            std::move(values)};
}

std::string TransSql(std::string_view cTemplate, const ValueList& values)
{
    // In one pass, so that a "%2" in the first value stays what it is.
    std::string cSql;
    for (size_t at = 0; at < cTemplate.size(); ++at) {
        const auto number = cTemplate[at] == '%' ? WholeNumber(cTemplate.substr(at + 1, 1)).value_or(0) : 0;
        if (number >= 1 && number <= values.size()) {
            cSql += WithoutQuotes(values[number - 1], kIsoDate);
            ++at;
        } else {
            cSql += cTemplate[at];
        }
    }
    return cSql;
}

std::vector<std::string> CodesOf(std::string_view cCodes)
{
    auto codes = Split(cCodes, ',');
    std::erase_if(codes, IsBlank);
    std::ranges::transform(codes, codes.begin(), Trim);
    return codes;
}

std::string SqlSel(std::string_view cCodes)
{
    auto codes = CodesOf(cCodes);
    for (auto& code : codes)
        code = WithoutQuotes(code, kIsoDate);
    return fmt::format("'{}'", fmt::join(codes, "','"));
}

} // namespace kalvero
