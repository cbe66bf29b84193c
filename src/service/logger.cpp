#include "service/logger.h"

#include "platform/os/drives.h"
#include "platform/os/log_lines.h"
#include "platform/os/paths.h"
#include "platform/os/site.h"
#include "platform/os/text.h"

namespace kalvero {

Logger::Logger(fs::path cPatch) : cPatch_(std::move(cPatch)), cFileName_(cPatch_ / kServiceLog) {}

void Logger::Log(std::string_view cText) const
{
    if (Logged)
        SaveLogSys(cText, cFileName_);
}

void Logger::Log(std::string_view cText, std::string_view cFile) const
{
    try {
        if (Logged)
            SaveLogSys(cText, Contains(cFile, ":\\") ? ResolvePath(cFile, cPatch_) : FindUnder(cPatch_, cFile));
    } catch (const std::system_error&) {
        // An unmapped drive is one more log that cannot be written.
    }
}

void Logger::LogEntry(std::span<const std::string> lines) const
{
    if (Logged)
        SaveLogEntry(lines, cFileName_);
}

} // namespace kalvero
