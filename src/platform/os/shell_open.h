// Opens a document or an address as a click on the desktop would.
#pragma once

#include "platform/os/clock.h"

namespace kalvero {

/// Callers know the numbers: any above 32 is success.
enum class ShellResult { FileNotFound = 2, PathNotFound = 3, CannotOpen = 31, Opened = 33 };

/// Opens `cFile` through xdg-open, in the directory `cDir` or, without one, in the current directory. That passes on no
/// parameters, so a program with `cParams` is started directly. The reason for a failure goes to the default log.
ShellResult NewRunShell(std::string_view cFile, std::string_view cParams, std::string_view cDir, Clock& clock);

} // namespace kalvero
