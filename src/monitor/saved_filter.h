// The saved filter of a monitor list: nine rows that the user ticks and fills in the filter dialog, kept as user
// variables under a prefix that names the list, and the SQL conditions that they make.
//
// Every list query of the monitors holds "##WHERE##" where further AND conditions may follow. The monitor checks put
// the conditions of rows 1 to 6 there; the dates of rows 7 to 9 narrow a list only when the user applies the dialog.
#pragma once

#include "monitor/list_query.h"
#include "platform/db/value.h"
#include "platform/os/user_variables.h"

#include <array>

namespace kalvero {

/// What one row of a filter compares.
struct FilterRow {
    std::string_view caption;
    /// Rows 1 to 4: the column of the item in Towary, and the kind of its codes in KodyZus.
    std::string_view itemColumn;
    std::string_view codeKind;
    /// Rows 7 to 9: the date of the production order in PrdZlec.
    std::string_view orderDate;
};

/// Rows 1 to 6 hold a text each, rows 7 to 9 a range of dates.
inline constexpr size_t kTextRows = 6;
inline constexpr size_t kDateRows = 3;

/// From row 1 on. Row 5 compares the warehouse column of the list's table, row 6 the beginning of its Indeks.
inline constexpr std::array<FilterRow, kTextRows + kDateRows> kFilterRows = {{
    {.caption = "Rodzaj kartoteki", .itemColumn = "TypTow", .codeKind = "P8"},
    {.caption = "Grupa towarowa", .itemColumn = "GrupaT", .codeKind = "91"},
    {.caption = "Kraj wyrobu", .itemColumn = "KrajWg", .codeKind = "P6"},
    {.caption = "Znak firmowy", .itemColumn = "Firma", .codeKind = "94"},
    {.caption = "Magazyn"},
    {.caption = "Indeks"},
    {.caption = "Rozpoczęcie", .orderDate = "DataRoz"},
    {.caption = "Zakończenie", .orderDate = "DataZak"},
    {.caption = "Wyprodukowane", .orderDate = "DataWyp"},
}};

inline constexpr size_t kWarehouseRow = 5;
inline constexpr size_t kIndexRow = 6;

/// The user variables of a row. A name is the list's prefix, one of these and the row's number: as every prefix ends
/// in an underscore, row 1 of "Monitor_Wyb_" is on when "Monitor_Wyb__Set1" is "TAK".
enum class FilterKey { Set, Kod, Od, Do };
inline constexpr std::string_view kFilterKeySuffixes[] = {"_Set", "_Kod", "_Od", "_Do"};

/// `row` counts from 1.
std::string FilterKeyName(std::string_view cPrev, FilterKey key, size_t row);

/// A filter as the dialog shows it.
struct SavedFilter {
    std::array<bool, kFilterRows.size()> lSet{};
    /// Of rows 1 to 6: code lists, in which commas separate the codes, and the beginning of an index. A text stays
    /// while its row is off, and is there again when the row is ticked.
    std::array<std::string, kTextRows> cKod;
    /// Of rows 7 to 9, as day.month.year.
    std::array<std::string, kDateRows> cOd;
    std::array<std::string, kDateRows> cDo;
};

/// Only "TAK", in that case and with no blank, ticks a row. A date row that is off offers the whole year of `xData`.
SavedFilter ReadFilter(const UserVariables& UserVar, std::string_view cPrev, Day xData);

/// All 21 user variables, for one Store. A date row that is off is stored without its dates.
UserVariables::Values FilterValues(const SavedFilter& filter, std::string_view cPrev);

/// The conditions of rows 1 to 9 that apply, for a list query whose main table is `cBaza`, with its warehouse in the
/// column `cPole`. Each begins with " AND ", so that they can follow the conditions of a WHERE. An empty date leaves
/// its end of the range open, and so does a text that is no date.
std::string FilterConditions(const SavedFilter& filter, std::string_view cBaza, std::string_view cPole);

/// The conditions of rows 1 to 6 of the filter saved under `cPrev`; "" when none applies.
std::string GetWarSqlMonitor(const UserVariables& UserVar, std::string_view cPrev, std::string_view cBaza,
                             std::string_view cPole);

/// A date typed as day.month.year, such as "01.12.2026" or "1.12.2026"; nothing for a text that is no date.
std::optional<Day> FilterDay(std::string_view text);

} // namespace kalvero
