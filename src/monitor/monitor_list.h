// A list of a monitor as its menus and actions see it: rows, and what the window does for them.
#pragma once

#include "monitor/monitor_context.h"
#include "platform/db/data_set.h"

#include <functional>

namespace kalvero {

struct MonitorList {
    DataSet& data;
    /// Repaints the list from its data set.
    std::function<void()> RefreshAll;
    /// Opens the list's filter, and reloads it when the user applies one.
    std::function<void()> Filtr;
    /// Lets the user arrange the list's columns.
    std::function<void()> DefColumny;
};

/// A field read as a number; 0 when the list lacks it.
inline double NumberOf(const Row& row, std::string_view field)
{
    return row.IsField(field) ? row.Number(field) : 0;
}

/// A field read as a whole number; nothing when the list lacks it or it is empty.
inline std::optional<int64_t> WholeOf(const Row& row, std::string_view field)
{
    if (!row.IsField(field) || std::holds_alternative<Null>(row.Get(field)))
        return std::nullopt;
    return static_cast<int64_t>(row.Number(field));
}

/// Where an action of a menu works: on the current row of the list that was clicked.
struct ActionContext {
    MonitorContext& ctx;
    /// The monitor's connection.
    AdoDb& xoAdo;
    /// The monitor window, which owns whatever an action shows.
    QWidget* oDlg;
    MonitorList& list;
};

} // namespace kalvero
