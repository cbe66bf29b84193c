#include "platform/os/paths.h"

#include "platform/os/encoding.h"
#include "platform/os/text.h"

#include <algorithm>
#include <dirent.h>
#include <memory>

namespace kalvero {
namespace {

bool MatchesWildcards(std::string_view name, std::string_view mask)
{
    // Where to go on from when the last star has to swallow one more character.
    std::optional<std::string_view> maskAfterStar;
    std::string_view nameAfterStar;

    while (!name.empty()) {
        if (mask.starts_with('*')) {
            mask.remove_prefix(1);
            maskAfterStar = mask;
            nameAfterStar = name;
            continue;
        }
        if (!mask.empty()) {
            const auto wanted = TakeCharacter(mask);
            if (TakeCharacter(name) == wanted || wanted == '?')
                continue;
        }
        if (!maskAfterStar)
            return false;
        TakeCharacter(nameAfterStar);
        name = nameAfterStar;
        mask = *maskAfterStar;
    }
    return mask.find_first_not_of('*') == mask.npos;
}

} // namespace

fs::path FindName(const fs::path& directory, std::string_view name)
{
    if (auto exact = directory / name; Exists(exact))
        return exact;
    auto names = ListNames(directory);
    std::erase_if(names, [&](const auto& other) { return !EqualsIgnoringCase(other, name); });
    return names.empty() ? directory / name : directory / std::ranges::min(names);
}

fs::path FindUnder(const fs::path& directory, std::string_view path)
{
    auto found = directory;
    for (const auto& step : Split(ReplaceAll(path, "\\", "/"), '/')) {
        if (!step.empty())
            found = FindName(found, step);
    }
    return found;
}

std::vector<std::string> ListNames(const fs::path& directory)
{
    std::vector<std::string> names;
    const auto close = [](DIR* open) { closedir(open); };
    const std::unique_ptr<DIR, decltype(close)> listing(opendir(directory.empty() ? "." : directory.c_str()));
    while (const auto* entry = listing ? readdir(listing.get()) : nullptr) {
        if (const std::string_view name = entry->d_name; name != "." && name != "..")
            names.emplace_back(name);
    }
    return names;
}

std::vector<std::string> ListFiles(const fs::path& directory, std::string_view mask)
{
    auto names = ListNames(directory);
    std::erase_if(names, [&](const std::string& name) {
        std::error_code ignored;
        return name.starts_with('.') || !MatchesMask(name, mask) || !fs::is_regular_file(directory / name, ignored);
    });
    std::ranges::sort(names, {}, [](const std::string& name) { return std::pair(Upper(name), name); });
    return names;
}

Listing::Listing(const fs::path& directory)
{
    for (const auto& name : ListNames(directory))
        Add(name);
}

std::optional<std::string> Listing::Find(std::string_view name) const
{
    const auto found = byUpperName_.find(Upper(name));
    return found == byUpperName_.end() ? std::nullopt : std::optional(found->second);
}

void Listing::Add(std::string_view name)
{
    byUpperName_.emplace(Upper(name), name);
}

bool MatchesMask(std::string_view name, std::string_view mask)
{
    if (mask.ends_with(".*") && !Contains(name, "."))
        mask.remove_suffix(2);
    return MatchesWildcards(Upper(name), Upper(mask));
}

} // namespace kalvero
