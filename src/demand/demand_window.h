// The window "Nowe zapotrzebowanie produkcyjne": demands (or bottles) above, settlement rows below.
#pragma once

#include "demand/demand_menus.h"

namespace kalvero {

/// Shows the two lists until the user closes the window. Any thread may call it; `oParent`, when given, owns the
/// window and gets the focus back. `queries` gives the upper list's query for the menus to show.
void ShowDaneSap(MonitorContext& ctx, AdoDb& xoAdo, QWidget* oParent, DataSet& oData, DataSet& oRozl, bool lSur,
                 std::function<ShownQueries()> queries);

} // namespace kalvero
