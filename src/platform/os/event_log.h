// The machine's event log, which is syslog.
#pragma once

#include <string>

namespace kalvero {

/// Adds one entry of the error type under the name `source`, and repeats it on standard error.
void WriteErrorEvent(const std::string& source, const std::string& text);

} // namespace kalvero
