#include "monitor/saved_filter.h"

#include "platform/db/sql_text.h"
#include "platform/os/text.h"

#include <fmt/core.h>

#include <functional>

namespace kalvero {
namespace {

constexpr std::string_view kOn = "TAK";
constexpr std::string_view kOff = "Nie";

/// The condition of one of rows 1 to 6, whose text is not blank.
std::string TextCondition(size_t row, const std::string& cKod, std::string_view cBaza, std::string_view cPole)
{
    if (row == kIndexRow)
        // What the user typed keeps its meaning for LIKE, percent signs and underscores too; only a quote could end
        // the literal.
        return fmt::format(" AND {}.Indeks LIKE '{}%'", cBaza, ReplaceAll(cKod, "'", "''"));
    if (row == kWarehouseRow)
        return fmt::format(" AND {}.{} IN ({})", cBaza, cPole, SqlSel(cKod));
    // An item without a row in Towary, or without a value in the column, compares as an empty text.
    return fmt::format(" AND ISNULL((SELECT {} FROM Towary (NOLOCK) WHERE Kod={}.Indeks),'') IN ({})",
                       kFilterRows[row - 1].itemColumn, cBaza, SqlSel(cKod));
}

std::string DateConditions(size_t row, const std::string& cOd, const std::string& cDo)
{
    const auto column = std::string("PrdZlec.") + std::string(kFilterRows[row - 1].orderDate);
    std::string conditions;
    if (const auto from = FilterDay(cOd))
        conditions += TransSql(" AND " + column + ">='%1'", {*from});
    if (const auto to = FilterDay(cDo))
        conditions += TransSql(" AND " + column + "<='%1'", {*to});
    return conditions;
}

std::string TextConditions(const std::function<std::optional<std::string>(size_t row)>& appliedText,
                           std::string_view cBaza, std::string_view cPole)
{
    std::string conditions;
    for (size_t row = 1; row <= kTextRows; ++row) {
        if (const auto cKod = appliedText(row); cKod && !IsBlank(*cKod))
            conditions += TextCondition(row, *cKod, cBaza, cPole);
    }
    return conditions;
}

} // namespace

std::string FilterKeyName(std::string_view cPrev, FilterKey key, size_t row)
{
    return fmt::format("{}{}{}", cPrev, kFilterKeySuffixes[static_cast<size_t>(key)], row);
}

SavedFilter ReadFilter(const UserVariables& UserVar, std::string_view cPrev, Day xData)
{
    const auto value = [&](FilterKey key, size_t row) { return UserVar(FilterKeyName(cPrev, key, row)); };
    SavedFilter filter;
    for (size_t row = 1; row <= kFilterRows.size(); ++row)
        filter.lSet[row - 1] = value(FilterKey::Set, row) == kOn;
    for (size_t row = 1; row <= kTextRows; ++row)
        filter.cKod[row - 1] = value(FilterKey::Kod, row);

    const int year = static_cast<int>(xData.year());
    for (size_t date = 0; date < kDateRows; ++date) {
        const auto row = kTextRows + 1 + date;
        const bool on = filter.lSet[row - 1];
        filter.cOd[date] = on ? value(FilterKey::Od, row) : fmt::format("01.01.{:04}", year);
        filter.cDo[date] = on ? value(FilterKey::Do, row) : fmt::format("31.12.{:04}", year);
    }
    return filter;
}

UserVariables::Values FilterValues(const SavedFilter& filter, std::string_view cPrev)
{
    UserVariables::Values values;
    for (size_t row = 1; row <= kFilterRows.size(); ++row)
        values[FilterKeyName(cPrev, FilterKey::Set, row)] = filter.lSet[row - 1] ? kOn : kOff;
    for (size_t row = 1; row <= kTextRows; ++row)
        values[FilterKeyName(cPrev, FilterKey::Kod, row)] = filter.cKod[row - 1];
    for (size_t date = 0; date < kDateRows; ++date) {
        const auto row = kTextRows + 1 + date;
        const bool on = filter.lSet[row - 1];
        values[FilterKeyName(cPrev, FilterKey::Od, row)] = on ? filter.cOd[date] : "";
        values[FilterKeyName(cPrev, FilterKey::Do, row)] = on ? filter.cDo[date] : "";
    }
    return values;
}

std::string FilterConditions(const SavedFilter& filter, std::string_view cBaza, std::string_view cPole)
{
    auto conditions = TextConditions(
        [&](size_t row) { return filter.lSet[row - 1] ? std::optional(filter.cKod[row - 1]) : std::nullopt; }, cBaza,
        cPole);
    for (size_t date = 0; date < kDateRows; ++date) {
        if (const auto row = kTextRows + 1 + date; filter.lSet[row - 1])
            conditions += DateConditions(row, filter.cOd[date], filter.cDo[date]);
    }
    return conditions;
}

std::string GetWarSqlMonitor(const UserVariables& UserVar, std::string_view cPrev, std::string_view cBaza,
                             std::string_view cPole)
{
    // The text of a row that is off is not even read.
    return TextConditions(
        [&](size_t row) {
            return UserVar(FilterKeyName(cPrev, FilterKey::Set, row)) == kOn
                       ? std::optional(UserVar(FilterKeyName(cPrev, FilterKey::Kod, row)))
                       : std::nullopt;
        },
        cBaza, cPole);
}

std::optional<Day> FilterDay(std::string_view text)
{
    const auto parts = Split(Trim(text), '.');
    if (parts.size() != 3 || parts[0].size() > 2 || parts[1].size() > 2 || parts[2].size() != 4)
        return std::nullopt;
    const auto day = WholeNumber(parts[0]);
    const auto month = WholeNumber(parts[1]);
    const auto year = WholeNumber(parts[2]);
    if (!day || !month || !year)
        return std::nullopt;
    const Day date{std::chrono::year(static_cast<int>(*year)), std::chrono::month(static_cast<unsigned>(*month)),
                   std::chrono::day(static_cast<unsigned>(*day))};
    return date.ok() ? std::optional(date) : std::nullopt;
}

} // namespace kalvero
