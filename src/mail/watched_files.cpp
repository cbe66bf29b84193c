#include "mail/watched_files.h"

#include "platform/os/drives.h"
#include "platform/os/log_lines.h"
#include "platform/os/paths.h"
#include "platform/os/site.h"
#include "platform/os/staged_file.h"
#include "platform/os/text.h"

#include <fmt/core.h>

#include <utility>

namespace kalvero {
namespace {

constexpr int kFailuresAllowed = 5;

bool IsTransfer(const Definition& definition)
{
    return definition.Akcja == "COPY" || definition.Akcja == "MOVE";
}

/// The definitions that need no command utility, trimmed, with their action word in upper case.
std::vector<Definition> FileActions(const std::vector<Definition>& oDefCmd)
{
    std::vector<Definition> definitions;
    for (const auto& row : oDefCmd) {
        Definition definition{.Maska = Trim(row.Maska), .Akcja = Upper(Trim(row.Akcja)), .PlikIni = Trim(row.PlikIni)};
        if (definition.Akcja == "DELETE" || IsTransfer(definition))
            definitions.push_back(std::move(definition));
    }
    return definitions;
}

/// A target is the text of PlikIni followed by the file's name. This is where its directory ends.
size_t DirectoryLength(std::string_view cPlikIni)
{
    const auto last = cPlikIni.find_last_of("\\/:");
    return last == cPlikIni.npos ? 0 : last + 1;
}

fs::path TargetDirectory(std::string_view cPlikIni, const fs::path& cPatch)
{
    return ResolvePath(cPlikIni.substr(0, DirectoryLength(cPlikIni)), cPatch);
}

/// Returns false when `cDst` was taken and kept.
bool FCopy(const fs::path& cSrc, const fs::path& cDst, IfTaken ifTaken)
{
    const bool taken = Exists(cDst);
    if (taken && ifTaken == IfTaken::Keep)
        return false;
    if (taken && fs::equivalent(cSrc, cDst))
        throw std::runtime_error(fmt::format("cannot move {} onto itself", cSrc.string()));
    StagedFile copy(cDst);
    copy.CopyFrom(cSrc);
    return copy.Publish(ifTaken);
}

} // namespace

WatchedFiles::WatchedFiles(fs::path cPatch, const std::vector<Definition>& oDefCmd, Clock& clock)
    : cPatch_(std::move(cPatch)), oDefCmd_(FileActions(oDefCmd)), clock_(clock)
{
}

void WatchedFiles::Pass(std::stop_token halt)
{
    if (!dRetryDay_)
        ClearTargets();
    const auto today = std::chrono::floor<std::chrono::days>(clock_.Now());
    if (std::exchange(dRetryDay_, today) != today)
        aRetry_.clear();

    const auto names = ListFiles(cPatch_);
    for (const auto& definition : oDefCmd_) {
        for (const auto& name : names) {
            const auto cFile = cPatch_ / name;
            if (!MatchesMask(name, definition.Maska) || !Exists(cFile))
                continue;
            RunCmdServ(definition, cFile);
            clock_.Pause(2s, halt);
            if (Exists(cFile))
                CountFailure(cFile);
        }
        clock_.Pause(50ms, halt);
    }
}

/// Removes what a killed process left half-copied. Not in the constructor: the drives are not mapped by then.
void WatchedFiles::ClearTargets() const
{
    for (const auto& definition : oDefCmd_) {
        try {
            if (IsTransfer(definition))
                ClearStaging(TargetDirectory(definition.PlikIni, cPatch_));
        } catch (const std::system_error&) {
            // An unmapped drive is reported with the first file that should go there.
        }
    }
}

void WatchedFiles::RunCmdServ(const Definition& definition, const fs::path& cFile) const
{
    if (IsTransfer(definition)) {
        Transfer(definition, cFile);
    } else {
        Log("Erase file : " + cFile.string());
        Erase(cFile);
    }
}

/// COPY and MOVE both take the file out of the root. They differ in an existing target, which only MOVE replaces.
void WatchedFiles::Transfer(const Definition& definition, const fs::path& cFile) const
{
    const bool move = definition.Akcja == "MOVE";
    const auto target = definition.PlikIni + cFile.filename().string();
    Log(fmt::format("{} file : {} to {}", move ? "Move" : "Copy", cFile.string(), target));
    try {
        // The file's own name is never read as a path: here it may hold a backslash.
        const auto cDst =
            FindName(TargetDirectory(definition.PlikIni, cPatch_), target.substr(DirectoryLength(definition.PlikIni)));
        if (FCopy(cFile, cDst, move ? IfTaken::Replace : IfTaken::Keep))
            Erase(cFile);
        else
            Log(fmt::format("File : {} in {} - exist ! Operation aborted.", cFile.string(), target));
    } catch (const std::exception& error) {
        Log(fmt::format("File : {} to {} - error ! Operation aborted.", cFile.string(), target));
        SaveLogSys(error.what());
    }
}

void WatchedFiles::CountFailure(const fs::path& cFile)
{
    if (++aRetry_[cFile] <= kFailuresAllowed)
        return;
    try {
        RenameToNew(cFile, FindName(cPatch_, DropLast(cFile.filename().string(), 3) + "Err"));
    } catch (const std::system_error& error) {
        SaveLogSys(error.what());
    }
}

void WatchedFiles::Log(std::string_view cText) const
{
    SaveLogSys(cText, cPatch_ / kServiceLog);
}

} // namespace kalvero
