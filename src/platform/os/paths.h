// Paths as a configuration writes them: either slash separates, and letter case does not count.
// An empty directory is the current one.
#pragma once

#include "platform/os/file.h"

#include <unordered_map>
#include <vector>

namespace kalvero {

/// The entry of `directory` that is called `name` in any letter case; when there is none, the path it would have.
fs::path FindName(const fs::path& directory, std::string_view name);

/// FindName for each step of `path`, which is taken as lying under `directory` even when it begins with a slash.
fs::path FindUnder(const fs::path& directory, std::string_view path);

/// The names of everything in `directory`, in no order. None when it cannot be read.
std::vector<std::string> ListNames(const fs::path& directory);

/// The names of the plain files in `directory` that match `mask`, hidden ones left out, sorted without regard to
/// letter case.
std::vector<std::string> ListFiles(const fs::path& directory, std::string_view mask = "*");

/// The names in a directory at one look, for many questions.
class Listing {
public:
    explicit Listing(const fs::path& directory);

    /// How the directory spells `name`; nothing when it does not have it.
    std::optional<std::string> Find(std::string_view name) const;

    /// Notes a name that came later.
    void Add(std::string_view name);

private:
    std::unordered_map<std::string, std::string> byUpperName_;
};

/// In a mask "*" is any text and "?" any one character. A final ".*" also matches a name without a dot.
bool MatchesMask(std::string_view name, std::string_view mask);

} // namespace kalvero
