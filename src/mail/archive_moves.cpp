#include "mail/archive_moves.h"

#include "mail/file_copy.h"
#include "platform/os/log_lines.h"
#include "platform/os/outside_names.h"
#include "platform/os/site.h"

#include <fmt/core.h>

namespace kalvero {
namespace {

/// The first free one of A.Sav, A.Sav1, A.Sav2 and so on.
std::string GetNameSav(const Listing& archived, const std::string& cName)
{
    auto candidate = cName;
    for (size_t number = 1; archived.Find(candidate); ++number)
        candidate = FittedName(cName, std::to_string(number));
    return candidate;
}

void MoveFilesTo(std::string_view folder, std::string_view mask, const MailSettings& settings)
{
    const auto names = ListFiles(settings.cPatch, mask);
    if (names.empty())
        return;
    const auto cDir = FindName(settings.cPatch, folder);
    Listing archived(cDir);
    for (const auto& cName : names) {
        Attempt("Archiving " + cName, [&] {
            const SettledFile file(settings.cPatch / cName);
            const auto newName = GetNameSav(archived, cName);
            archived.Add(newName);
            if (FCopy(file, cDir / newName, IfTaken::Keep)) {
                file.Erase();
                settings.Log(fmt::format("Move file {} => {}\\{}", cName, folder, newName));
            }
        });
    }
}

} // namespace

void MoveToArchives(const MailSettings& settings)
{
    MoveFilesTo(kSavedFolder, "*.Sav", settings);
    MoveFilesTo(kErrorFolder, "*.Err", settings);
}

} // namespace kalvero
