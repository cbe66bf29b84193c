#include "mail/entry_places.h"

#include "platform/os/drives.h"
#include "platform/os/outside_names.h"
#include "platform/os/text.h"

#include <algorithm>

namespace kalvero {
namespace {

// Far beyond any real archive, and well within what the system can hold as a path.
constexpr size_t kLongestName = 1024;
constexpr size_t kMostSteps = 32;
// Two bytes of a name make a folder, which costs a block of the disk.
constexpr size_t kMostFolders = 10'000;

void RefuseIf(bool condition, const char* reason)
{
    if (condition)
        throw std::runtime_error(reason);
}

std::vector<std::string> StepsOf(const ZipEntry& entry)
{
    RefuseIf(entry.kind == ZipEntry::Kind::Link, "it is a link");
    const auto name = ReplaceAll(entry.name, "\\", "/");
    auto steps = Split(name, '/');
    std::erase_if(steps, [](const std::string& step) { return step.empty() || step == "."; });
    RefuseIf(name.starts_with('/') || !std::ranges::all_of(steps, IsPlainName), "it is no plain path inside the root");
    RefuseIf(name.size() > kLongestName || steps.size() > kMostSteps, "its path is too long");
    RefuseIf(steps.empty() && entry.kind != ZipEntry::Kind::Folder, "it has no name");
    return steps;
}

} // namespace

EntryPlaces::EntryPlaces(const MailSettings& settings) : settings_(settings)
{
    const auto own = [&](std::string_view directory) {
        try {
            ownFolders_.insert(Upper(fs::relative(ResolvePath(directory, settings.cPatch), settings.cPatch).string()));
        } catch (const std::system_error&) {
            // What leads nowhere is not inside the root.
        }
    };
    own(settings.globals.cDir);
    for (const auto& definition : settings.oDefCmd)
        own(Trim(definition.Katalog));
}

void EntryPlaces::BeginArchive()
{
    planned_.clear();
    newFolders_ = 0;
}

Place EntryPlaces::Find(const ZipEntry& entry)
{
    const auto steps = StepsOf(entry);
    if (steps.empty())
        return {};

    Place place{.exists = true};
    for (const auto& step : steps) {
        // A link to a folder will not do: it may lead anywhere.
        RefuseIf(place.exists && !fs::is_directory(fs::symlink_status(settings_.cPatch / place.path)),
                 "a file or a link stands in the place of its folder");
        const auto there = place.exists ? ListingOf(place.path).Find(step) : std::nullopt;
        const bool folder = &step != &steps.back() || entry.kind == ZipEntry::Kind::Folder;
        place = there ? Place{place.path / *there, true} : Place{Plan(place.path / step, folder)};
        RefuseIf(ownFolders_.contains(Upper(place.path.string())), "the folder is the program's own");
    }
    // One that exists blocks the archive as any other would.
    RefuseIf(!place.exists && IsOwnName(steps.front(), settings_.configuredNames), "the name is the program's own");
    return place;
}

void EntryPlaces::Fill(const fs::path& place)
{
    for (auto path = place; !path.empty(); path = path.parent_path()) {
        if (const auto listing = listings_.find(path.parent_path()); listing != listings_.end())
            listing->second.Add(path.filename().string());
    }
}

Listing& EntryPlaces::ListingOf(const fs::path& folder)
{
    return listings_.try_emplace(folder, settings_.cPatch / folder).first->second;
}

fs::path EntryPlaces::Plan(const fs::path& path, bool folder)
{
    const auto key = Upper(path.string());
    if (const auto earlier = planned_.find(key); earlier != planned_.end()) {
        RefuseIf(!folder || !earlier->second.folder, "an earlier entry has the same name");
        return earlier->second.path;
    }
    RefuseIf(folder && ++newFolders_ > kMostFolders, "the archive has too many folders");
    planned_[key] = {path, folder};
    return path;
}

} // namespace kalvero
