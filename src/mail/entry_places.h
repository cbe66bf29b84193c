// Decides where in the service root the entries of zip files go, and which of them may go nowhere.
#pragma once

#include "mail/mail_settings.h"
#include "platform/os/paths.h"
#include "platform/os/zip_archive.h"

#include <map>
#include <set>

namespace kalvero {

struct Place {
    /// From the root, with the folders spelled as they are there.
    fs::path path;
    bool exists = false;
};

/// For one pass, in which it lists each folder once.
class EntryPlaces {
public:
    explicit EntryPlaces(const MailSettings& settings);

    /// Forgets the entries of the archive before.
    void BeginArchive();

    /// Throws for an entry that is a link, leaves the root, names something of the program's own, or wants the place
    /// of an earlier entry.
    Place Find(const ZipEntry& entry);

    /// How many folders the entries of this archive would create.
    size_t NewFolders() const { return newFolders_; }

    /// Notes that a place, with the folders that lead to it, now exists.
    void Fill(const fs::path& place);

private:
    struct Planned {
        std::string path;
        bool folder = false;
    };

    Listing& ListingOf(const fs::path& folder);
    /// Returns `path` as the first entry that wanted it spelled it.
    fs::path Plan(const fs::path& path, bool folder);

    const MailSettings& settings_;
    /// The directories of outgoing documents and of the command utility: from the root, in upper case.
    std::set<std::string> ownFolders_;
    std::map<std::string, Listing> listings_;
    /// What this archive would create, by path in upper case.
    std::map<std::string, Planned> planned_;
    size_t newFolders_ = 0;
};

} // namespace kalvero
