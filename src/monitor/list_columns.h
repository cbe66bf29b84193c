// The columns of the monitors' lists, as tables of what each shows, and the order's columns that they share.
#pragma once

#include "platform/db/data_set.h"
#include "platform/ui/column_layout.h"

namespace kalvero {

/// How a column shows a row.
using Shown = std::string (*)(const Row& row, std::string_view field, int xRoundIl);

/// A column of such a table. One that reads a single `field` is left out of a list that lacks it.
struct ListColumn {
    std::string_view caption;
    int width;
    Shown shown;
    std::string_view field;
    bool numeric = false;
    bool hidden = false;
};

inline constexpr bool Numeric = true, Hidden = true;

/// A quantity as the lists show it, with `xRoundIl` decimals.
std::string Quantity(double x, int xRoundIl);

/// The field's text, trimmed.
ListColumn TextOf(std::string_view caption, int width, std::string_view field, bool hidden = false);
/// The field's date, as dd.mm.yyyy.
ListColumn DateOf(std::string_view caption, int width, std::string_view field, bool hidden = false);
ListColumn QuantityOf(std::string_view caption, std::string_view field, bool hidden = false);
/// "TAK" when the field is set.
ListColumn FlagOf(std::string_view caption, std::string_view field);

/// The order's columns, all hidden. `cMagazyn` is the field of the order's warehouse.
std::vector<ListColumn> OrderColumns(std::string_view cMagazyn);

/// The columns of `table` that `data` has the fields for. Their values are read from `data` at each paint, with
/// `xRoundIl` decimals.
BrowseColumns ListColumns(const std::vector<ListColumn>& table, const DataSet& data, const int& xRoundIl);

} // namespace kalvero
