#include "mail/entry_places.h"

#include "platform/os/outside_names.h"
#include "platform/os/text.h"

#include <algorithm>

namespace kalvero {
namespace {

// Far beyond any real archive, and well within what the system can hold as a path.
constexpr size_t kLongestName = 1024;
constexpr size_t kMostSteps = 32;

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

EntryPlaces::EntryPlaces(fs::path root, std::vector<std::string> signalFiles)
    : root_(std::move(root)), signalFiles_(std::move(signalFiles))
{
}

Place EntryPlaces::Find(const ZipEntry& entry)
{
    const auto steps = StepsOf(entry);
    Place place;
    for (const auto& step : steps) {
        // A link to a folder will not do: it may lead anywhere.
        RefuseIf(place.exists && !fs::is_directory(fs::symlink_status(root_ / place.path)),
                 "a file or a link stands in the place of its folder");
        const auto there = ListingOf(place.path).Find(step);
        const bool folder = &step != &steps.back() || entry.kind == ZipEntry::Kind::Folder;
        place = there ? Place{place.path / *there, true} : Place{Plan(place.path / step, folder)};
    }
    // One that exists blocks the archive as any other would.
    RefuseIf(!place.exists && !steps.empty() && IsOwnName(steps.front(), signalFiles_),
             "the name is the program's own");
    return place;
}

void EntryPlaces::Fill(const fs::path& place)
{
    for (auto path = place; !path.empty(); path = path.parent_path())
        ListingOf(path.parent_path()).Add(path.filename().string());
}

Listing& EntryPlaces::ListingOf(const fs::path& folder)
{
    return listings_.try_emplace(folder, root_ / folder).first->second;
}

fs::path EntryPlaces::Plan(const fs::path& path, bool folder)
{
    const auto [planned, first] = planned_.try_emplace(Upper(path.string()), Planned{path, folder});
    RefuseIf(!first && !(folder && planned->second.folder), "an earlier entry has the same name");
    return planned->second.path;
}

} // namespace kalvero
