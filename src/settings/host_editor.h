// The editor of one host, with its test mail.
#pragma once

#include "config/records.h"
#include "platform/db/record_table.h"

class QWidget;

namespace kalvero {

/// Changes the current host or adds one, unless it is cancelled. A row without a name counts as none.
void EdycjaHosta(QWidget* oDlg, bool lEdit, RecordTable<HostRecord>& oHosts);

} // namespace kalvero
