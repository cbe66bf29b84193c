// Paths as a configuration writes them: either slash separates, and letter case does not count.
// An empty directory is the current one.
#pragma once

#include "platform/os/file.h"

#include <vector>

namespace kalvero {

/// The entry of `directory` that is called `name` in any letter case; when there is none, the path it would have.
fs::path FindName(const fs::path& directory, std::string_view name);

/// FindName for each step of `path`, which is taken as lying under `directory` even when it begins with a slash.
fs::path FindUnder(const fs::path& directory, std::string_view path);

/// The names of everything in `directory`, in no order. None when it cannot be read.
std::vector<std::string> ListNames(const fs::path& directory);

/// The names of the plain files in `directory`, hidden ones left out, sorted without regard to letter case.
std::vector<std::string> ListFiles(const fs::path& directory);

/// In a mask "*" is any text and "?" any one character. A final ".*" also matches a name without a dot.
bool MatchesMask(std::string_view name, std::string_view mask);

} // namespace kalvero
