// Appending to log files, from any thread or process. A log that cannot be written never disturbs the work.
#pragma once

#include "platform/os/file.h"

namespace kalvero {

/// Appends the date, the time and `cText` as one line of UTF-8: control characters in the text become spaces.
void SaveLogSys(std::string_view cText, const fs::path& cFile);

/// The same to the default log, which holds the reasons behind failures that the other logs only name.
void SaveLogSys(std::string_view cText);

/// Runs `step` for a caller that only learns whether it worked. When it throws, the default log gets `what` and why.
bool Attempt(std::string_view what, const std::function<void()>& step);

/// Appends several lines as one entry, under one date and time.
void SaveLogEntry(std::span<const std::string> lines, const fs::path& cFile);

} // namespace kalvero
