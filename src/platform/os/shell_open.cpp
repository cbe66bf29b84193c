#include "platform/os/shell_open.h"

#include "platform/os/drives.h"
#include "platform/os/log_lines.h"
#include "platform/os/process.h"
#include "platform/os/text.h"

#include <fmt/core.h>

#include <algorithm>
#include <unistd.h>

namespace kalvero {
namespace {

/// Whether it begins like "https:" or "mailto:". One letter before the colon is a drive.
bool IsAddress(std::string_view cFile)
{
    const auto scheme = Upper(SplitAtFirst(cFile, ":").value_or(Halves{}).before);
    return scheme.size() > 1 && std::ranges::all_of(scheme, [](char letter) { return letter >= 'A' && letter <= 'Z'; });
}

bool IsProgram(const fs::path& path)
{
    return access(path.c_str(), X_OK) == 0 && fs::is_regular_file(path);
}

void XdgOpen(const std::string& target, const fs::path& directory, Clock& clock)
{
    Process opener({"xdg-open", {target}}, directory);
    // It fails at once, but when it succeeds it may stay for as long as the document is open.
    clock.WaitUntil([&] { return opener.ExitCode().has_value(); }, 2s);
    if (const auto code = opener.ExitCode().value_or(0); code != 0)
        throw std::runtime_error(fmt::format("xdg-open ended with {}", code));
}

} // namespace

ShellResult NewRunShell(std::string_view cFile, std::string_view cParams, std::string_view cDir, Clock& clock)
{
    auto failure = ShellResult::PathNotFound;
    const bool opened = Attempt(fmt::format("Opening {}", cFile), [&] {
        const auto directory = ResolvePath(Trim(cDir), fs::current_path());
        if (!fs::is_directory(directory))
            throw std::runtime_error("there is no directory " + directory.string());

        failure = ShellResult::FileNotFound;
        // A whole path, which xdg-open cannot take for an option.
        const auto target = IsAddress(cFile) ? fs::path(cFile) : ResolvePath(cFile, directory);
        if (!IsAddress(cFile) && (IsBlank(cFile) || !Exists(target)))
            throw std::runtime_error("there is no such file");

        failure = ShellResult::CannotOpen;
        if (!IsBlank(cParams) && IsProgram(target))
            Process({target, SplitArguments(cParams)}, directory);
        else
            XdgOpen(target, directory, clock);
    });
    return opened ? ShellResult::Opened : failure;
}

} // namespace kalvero
