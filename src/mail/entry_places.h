// Decides where in the service root the entries of zip files go, and which of them may go nowhere.
#pragma once

#include "platform/os/paths.h"
#include "platform/os/zip_archive.h"

#include <map>

namespace kalvero {

struct Place {
    /// From the root, with the folders spelled as they are there.
    fs::path path;
    bool exists = false;
};

/// For one pass, in which it lists each folder once.
class EntryPlaces {
public:
    EntryPlaces(fs::path root, std::vector<std::string> signalFiles);

    /// Forgets the entries of the archive before.
    void BeginArchive() { planned_.clear(); }

    /// Throws for an entry that is a link, leaves the root, names something of the program's own, or wants the place
    /// of an earlier entry.
    Place Find(const ZipEntry& entry);

    /// Notes that a place, with the folders that lead to it, now exists.
    void Fill(const fs::path& place);

private:
    struct Planned {
        fs::path path;
        bool folder;
    };

    Listing& ListingOf(const fs::path& folder);
    /// Returns `path` as the first entry that wanted it spelled it.
    fs::path Plan(const fs::path& path, bool folder);

    fs::path root_;
    std::vector<std::string> signalFiles_;
    std::map<std::string, Listing> listings_;
    /// What this archive would create, by path in upper case.
    std::map<std::string, Planned> planned_;
};

} // namespace kalvero
