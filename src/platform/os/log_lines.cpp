#include "platform/os/log_lines.h"

#include "platform/os/clock.h"
#include "platform/os/encoding.h"
#include "platform/os/site.h"

#include <fmt/core.h>

#include <fcntl.h>

namespace kalvero {

void SaveLogSys(std::string_view cText, const fs::path& cFile)
{
    const std::string lines[] = {std::string(cText)};
    SaveLogEntry(lines, cFile);
}

void SaveLogSys(std::string_view cText)
{
    SaveLogSys(cText, GetSrvPatch() / kDefaultLog);
}

bool Attempt(std::string_view what, const std::function<void()>& step)
{
    try {
        step();
        return true;
    } catch (const std::exception& error) {
        SaveLogSys(fmt::format("{} : {}", what, error.what()));
        return false;
    }
}

void SaveLogEntry(std::span<const std::string> lines, const fs::path& cFile)
{
    auto entry = FormatTime(SystemClock().Now(), "%Y-%m-%d %H:%M:%S ");
    for (const auto& line : lines)
        entry += OneLine(line) + '\n';
    try {
        // One appending write, so that the entries of different writers never mix.
        File(cFile, O_WRONLY | O_CREAT | O_APPEND).Write(entry);
    } catch (const std::system_error&) {
        // There is nowhere left to say so.
    }
}

} // namespace kalvero
