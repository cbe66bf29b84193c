// File names that come from outside: from an attachment, an FTP listing, a zip file. Whoever chose one is not trusted.
#pragma once

#include "platform/os/paths.h"

namespace kalvero {

/// Whether `name` names one file of a directory: it has no path in it, and the file system can hold it.
bool IsPlainName(std::string_view name);

/// The plain name for `name`: without drive and directory, cleaned, and shortened in front of its extension.
std::string PlainName(std::string_view name);

/// `base` and `ending` as one name, with `base` cut as far as the file system demands.
std::string FittedName(std::string_view base, std::string_view ending);

/// Whether `name` is one of the program's own in the service root, in any letter case. `configuredNames` are further
/// ones, which only its configuration tells.
bool IsOwnName(std::string_view name, const std::vector<std::string>& configuredNames);

/// The names that a new file of a directory cannot have, in any letter case: the program's own, and those that were
/// there at one listing.
class TakenNames {
public:
    explicit TakenNames(fs::path directory, std::vector<std::string> configuredNames = {});

    bool Has(std::string_view name) const;

    /// Whether it is the program's own, and so never comes free.
    bool IsOwn(std::string_view name) const { return IsOwnName(name, configuredNames_); }

    /// Renames `file` to the plain `name` in the directory. Returns false when that is taken. Either way it is now.
    bool Claim(const fs::path& file, std::string_view name);

private:
    fs::path directory_;
    std::vector<std::string> configuredNames_;
    Listing listing_;
};

} // namespace kalvero
