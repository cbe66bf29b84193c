// What the switch /AUTO does in place of the main loop: one export, with nobody watching.
#pragma once

#include "desktop/desktop.h"

namespace kalvero {

/// Returns whether it worked. When it did not, ReportFailedExport has told why.
bool AutoExport(const Desktop& desktop);

/// To the default log and to standard error.
void ReportFailedExport(std::string_view reason);

} // namespace kalvero
