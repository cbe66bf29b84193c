// The desktop program, from after the login to its end.
#pragma once

#include "desktop/desktop.h"

namespace kalvero {

/// `cParam` is the start switch. Returns the exit code, when no job runs any more.
int ProgramStart(std::string_view cParam, const Desktop& desktop);

} // namespace kalvero
