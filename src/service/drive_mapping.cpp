#include "service/drive_mapping.h"

#include "platform/os/drives.h"
#include "platform/os/encoding.h"
#include "platform/os/log_lines.h"
#include "platform/os/paths.h"
#include "platform/os/site.h"
#include "platform/os/text.h"

#include <fmt/core.h>

#include <algorithm>

namespace kalvero {
namespace {

constexpr size_t kReadLimit = 64512;
constexpr std::string_view kShareMark = "\\\\";

/// The arguments of NET USE up to the end of the share. What follows may be a password.
std::string UpToShareEnd(const std::string& arguments)
{
    auto share = arguments.find(kShareMark);
    if (share == arguments.npos)
        share = arguments.find_first_not_of(' ', arguments.find(' '));
    return arguments.substr(0, arguments.find_first_of(" \t", share));
}

/// Carries out a NET USE line. Returns the drive to probe, when it names one.
std::optional<std::string> NetUse(std::string_view line, const fs::path& cPatch)
{
    const auto arguments = ReplaceAll(line, "NET USE ", "");
    const auto words = SplitAtFirst(arguments, " ");
    if (!words)
        return std::nullopt;
    const auto shown = UpToShareEnd(arguments);
    const bool more = !IsBlank(arguments.substr(shown.size()));
    SaveLogSys("Net Use " + (more ? fmt::format("{} {}", shown, kMasked) : arguments), cPatch / kServiceLog);

    // The further words are either part of the share's name or a login, which a mounted share does not need.
    // The first mapping that succeeds holds.
    MapDrive(words->before, words->after);
    if (const auto bare = SplitAtFirst(shown, " "))
        MapDrive(bare->before, bare->after);

    const auto atShare = SplitAtFirst(arguments, kShareMark);
    return atShare ? std::optional(Trim(atShare->before)) : std::nullopt;
}

/// The same for a SUBST line.
std::optional<std::string> Subst(std::string_view line, const fs::path& cPatch)
{
    const auto arguments = ReplaceAll(line, "SUBST ", "");
    const auto words = SplitAtFirst(arguments, " ");
    if (!words)
        return std::nullopt;
    SaveLogSys("Subst " + arguments, cPatch / kServiceLog);

    const auto directory = ReplaceAll(Trim(words->after), "\"", "");
    if (directory == "/D")
        ReleaseDrive(words->before);
    else if (!directory.empty())
        SubstDrive(words->before, directory, cPatch);
    return words->before;
}

std::optional<std::string> RunLine(std::string_view line, const fs::path& cPatch)
{
    if (Contains(line, "NET USE"))
        return NetUse(line, cPatch);
    if (Contains(line, "SUBST"))
        return Subst(line, cPatch);
    return std::nullopt;
}

void Probe(const std::string& cDrive, const fs::path& cPatch)
{
    try {
        const auto probe = FindName(DriveDirectory(cDrive), kProbeFile);
        CreateEmptyFile(probe);
        SaveLogSys(fmt::format("Acces volume {} (OK)", cDrive), cPatch / kServiceLog);
        Erase(probe);
    } catch (const std::system_error& error) {
        SaveLogSys(fmt::format("Error acces volume {} ({})", cDrive, error.code().value()), cPatch / kServiceLog);
    }
}

} // namespace

void RunServiceBat(const fs::path& cFile, const fs::path& cPatch, Clock& clock, std::stop_token stop)
{
    std::vector<std::string> drives;
    // Line by line, because the limit may cut a letter in two, and that must not change how the rest is decoded.
    for (const auto& line : SplitLines(TryReadFile(cFile, kReadLimit).value_or(""))) {
        const auto cDrive = RunLine(Upper(DecodeText(line).text), cPatch);
        if (cDrive && std::ranges::count(drives, *cDrive) == 0)
            drives.push_back(*cDrive);
    }

    clock.Pause(1s, stop);
    for (const auto& cDrive : drives)
        Probe(cDrive, cPatch);
}

} // namespace kalvero
