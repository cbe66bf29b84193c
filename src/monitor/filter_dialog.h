// The "Filtr" action of a monitor list: a dialog on the list's saved filter, which narrows the list when it is applied.
#pragma once

#include "monitor/monitor_context.h"
#include "platform/db/data_set.h"
#include "platform/ui/browse.h"

namespace kalvero {

/// Shows the filter that is saved under `cPrev`, and when the user applies it ("Ustaw"), saves it, reloads `oData`
/// with every "##WHERE##" of `cSql` replaced by its conditions, and repaints `oBrowse`. Each time the conditions
/// take the place of the earlier ones. When the user cancels, nothing changes. `cBaza` is the main table of the list
/// query. Only the GUI thread calls it; `oDlg` owns the dialog.
///
/// Throws DatabaseError when the reload fails. The filter is saved by then, and the list keeps its rows.
void UstawFiltrMonitor(QWidget* oDlg, MonitorContext& ctx, AdoDb& xoAdo, DataSet& oData, MyBrowse& oBrowse,
                       std::string_view cSql, std::string_view cPrev, std::string_view cBaza);

/// The dialog behind it, for a list whose warehouse is in the column `cPole`. After "Ustaw", when the filter has been
/// saved, the conditions of its rows 1 to 9; nothing when the user cancelled or closed the dialog.
std::optional<std::string> GetFiltrMonTow(QWidget* oParent, MonitorContext& ctx, AdoDb& xoAdo, std::string_view cPrev,
                                          std::string_view cBaza, std::string_view cPole);

} // namespace kalvero
