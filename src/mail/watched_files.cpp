#include "mail/watched_files.h"

#include "mail/command_utility.h"
#include "mail/file_copy.h"
#include "mail/path_prefix.h"
#include "platform/os/log_lines.h"
#include "platform/os/paths.h"
#include "platform/os/text.h"

#include <fmt/core.h>

#include <utility>

namespace kalvero {

/// What a definition does with its files. An action that is none of the three words is a command for the utility.
enum class WatchedAction { Delete, Copy, Move, Utility };

/// A definition of [Def] as a pass reads it: trimmed, with its action known.
struct WatchedDefinition {
    Definition definition;
    WatchedAction action = WatchedAction::Utility;
};

namespace {

constexpr int kFailuresAllowed = 5;

/// The words are taken in any letter case.
WatchedAction ActionOf(const std::string& cAkcja)
{
    const auto word = Upper(cAkcja);
    if (word == "DELETE")
        return WatchedAction::Delete;
    if (word == "COPY")
        return WatchedAction::Copy;
    if (word == "MOVE")
        return WatchedAction::Move;
    return WatchedAction::Utility;
}

WatchedDefinition Read(const Definition& row)
{
    Definition trimmed{Trim(row.Maska), Trim(row.Akcja), Trim(row.Katalog), Trim(row.PlikIni)};
    const auto action = ActionOf(trimmed.Akcja);
    return {std::move(trimmed), action};
}

bool IsTransfer(WatchedAction action)
{
    return action == WatchedAction::Copy || action == WatchedAction::Move;
}

void ClearTargets(const MailSettings& settings)
{
    for (const auto& row : settings.oDefCmd) {
        if (const auto watched = Read(row); IsTransfer(watched.action))
            ClearStagingAt(watched.definition.PlikIni, settings.cPatch);
    }
}

/// COPY and MOVE both take the file out of the root. They differ in an existing target, which only MOVE replaces.
void Transfer(const WatchedDefinition& watched, const SettledFile& file, const MailSettings& settings)
{
    const auto& definition = watched.definition;
    const bool move = watched.action == WatchedAction::Move;
    const auto cFile = file.Path().string();
    const auto target = definition.PlikIni + file.Path().filename().string();
    settings.Log(fmt::format("{} file : {} to {}", move ? "Move" : "Copy", cFile, target));
    try {
        // The file's own name is never read as a path: here it may hold a backslash.
        const auto [directory, nameStart] = ResolvePrefix(definition.PlikIni, settings.cPatch);
        const auto cDst = FindName(directory, nameStart + file.Path().filename().string());
        if (FCopy(file, cDst, move ? IfTaken::Replace : IfTaken::Keep))
            file.Erase();
        else
            settings.Log(fmt::format("File : {} in {} - exist ! Operation aborted.", cFile, target));
    } catch (const std::exception& error) {
        settings.Log(fmt::format("File : {} to {} - error ! Operation aborted.", cFile, target));
        SaveLogSys(error.what());
    }
}

void RunCmdServ(const WatchedDefinition& watched, const SettledFile& file, const MailSettings& settings, Clock& clock)
{
    switch (watched.action) {
    case WatchedAction::Delete:
        settings.Log("Erase file : " + file.Path().string());
        Attempt("DELETE", [&] { file.Erase(); });
        break;
    case WatchedAction::Copy:
    case WatchedAction::Move:
        Transfer(watched, file, settings);
        break;
    case WatchedAction::Utility:
        RunUtility(watched.definition, file.Path(), settings, clock);
        break;
    }
}

} // namespace

void WatchedFiles::Pass(const MailSettings& settings, std::stop_token halt)
{
    if (std::exchange(firstPass_, false))
        ClearTargets(settings);
    const auto today = std::chrono::floor<std::chrono::days>(clock_.Now());
    if (std::exchange(dRetryDay_, today) != today)
        aRetry_.clear();

    for (const auto& row : settings.oDefCmd) {
        const auto watched = Read(row);
        for (const auto& name : ListFiles(settings.cPatch, watched.definition.Maska)) {
            // A file that is still being written waits, and that is no failure of its action.
            if (const auto cFile = settings.cPatch / name; Exists(cFile))
                Attempt("Watched file " + name, [&] { Apply(watched, SettledFile(cFile), settings, halt); });
        }
        clock_.Pause(50ms, halt);
    }
}

void WatchedFiles::Apply(const WatchedDefinition& watched, const SettledFile& file, const MailSettings& settings,
                         std::stop_token halt)
{
    RunCmdServ(watched, file, settings, clock_);
    clock_.Pause(2s, halt);
    if (Exists(file.Path()))
        CountFailure(file.Path());
}

void WatchedFiles::CountFailure(const fs::path& cFile)
{
    if (++aRetry_[cFile] <= kFailuresAllowed)
        return;
    const auto givenUp = FindName(cFile.parent_path(), DropLast(cFile.filename().string(), 3) + "Err");
    // Neither file is replaced, so this one is tried again in every pass; that is said once.
    if (!RenameToNew(cFile, givenUp) && aRetry_[cFile] == kFailuresAllowed + 1)
        SaveLogSys(fmt::format("Watched file {} is not given up: {} exists", cFile.filename().string(),
                               givenUp.filename().string()));
}

} // namespace kalvero
