// File names that come from outside: from an attachment, an FTP listing. Whoever chose one is not trusted.
#pragma once

#include "platform/os/file.h"

#include <unordered_set>
#include <vector>

namespace kalvero {

/// Whether `name` names one file of a directory: it has no path in it, and the file system can hold it.
bool IsPlainName(std::string_view name);

/// The plain name for `name`: without drive and directory, cleaned, and shortened in front of its extension.
std::string PlainName(std::string_view name);

/// `base` and `ending` as one name, with `base` cut as far as the file system demands.
std::string FittedName(std::string_view base, std::string_view ending);

/// The names that a new file of a directory cannot have, in any letter case: the program's own, and those that were
/// there at one listing.
class TakenNames {
public:
    /// `signalFiles` are further names of the program's, which only its configuration tells.
    explicit TakenNames(fs::path directory, std::vector<std::string> signalFiles = {});

    bool Has(std::string_view name) const;

    /// Whether it is the program's own, and so never comes free.
    bool IsOwn(std::string_view name) const;

    /// Renames `file` to the plain `name` in the directory. Returns false when that is taken. Either way it is now.
    bool Claim(const fs::path& file, std::string_view name);

private:
    fs::path directory_;
    std::vector<std::string> signalFiles_;
    std::unordered_set<std::string> upperNames_;
};

} // namespace kalvero
