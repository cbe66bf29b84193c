// The editor of one watched-file definition.
#pragma once

#include "config/records.h"
#include "platform/db/record_table.h"

class QWidget;

namespace kalvero {

/// Adds a definition or changes the current one, unless it is cancelled. A row without a mask counts as none.
void DefCmdDll(QWidget* oDlg, bool lNew, RecordTable<Definition>& oDefCmd);

} // namespace kalvero
