// Many files cannot appear in one step. So an archive's entries first appear together as one hidden folder, named after
// the archive, and are moved out of that one by one. When this is cut short, the folder tells the next pass which
// entries are left; without it, those that had arrived would block their own archive for good.

#include "mail/unpacking.h"

#include "mail/entry_places.h"
#include "platform/os/file_use.h"
#include "platform/os/log_lines.h"
#include "platform/os/site.h"
#include "platform/os/staged_file.h"

#include <fmt/core.h>

#include <set>

namespace kalvero {
namespace {

constexpr std::string_view kZipFiles = "*.Zip";

fs::path UnpackedFolder(const fs::path& cDir, const std::string& stamp)
{
    return cDir / (std::string(kUnpackedPrefix) + stamp);
}

/// A zip file, and how far it has been unpacked.
struct Archive {
    explicit Archive(const fs::path& cZip)
        : file(cZip), zip(cZip), entries(zip.ViewZip()), unpacked(UnpackedFolder(cZip.parent_path(), file.Stamp())),
          resumed(fs::exists(unpacked))
    {
    }

    fs::path Waiting(const ZipEntry& entry) const { return unpacked / std::to_string(entry.index); }

    /// Whether an earlier pass may have put the entry in its place.
    bool HasArrived(const ZipEntry& entry) const
    {
        return resumed && (entry.kind == ZipEntry::Kind::Folder || !fs::exists(Waiting(entry)));
    }

    const SettledFile file;
    const ZipArchive zip;
    const std::vector<ZipEntry> entries;
    const fs::path unpacked;
    const bool resumed;
};

void RequireRoom(const std::vector<ZipEntry>& entries, size_t folders, const fs::path& cDir)
{
    // What a folder takes, and at most the unused end of a file.
    constexpr uint64_t kBlock = 4096;

    uint64_t left = fs::space(cDir).available;
    const auto take = [&](uint64_t size) {
        if (size > left)
            throw std::runtime_error("it would not fit the free space");
        left -= size;
    };
    take((entries.size() + folders) * kBlock);
    for (const auto& entry : entries)
        take(entry.size);
}

void UnzipFile(const Archive& archive, const fs::path& cDir)
{
    StagedGroup group(cDir);
    for (const auto& entry : archive.entries)
        group.Add([&](File& file) { archive.zip.Read(entry, [&](std::string_view block) { file.Write(block); }); });
    group.CommitAsFolder(archive.unpacked);
}

class Unpacker {
public:
    explicit Unpacker(const MailSettings& settings) : settings_(settings), cDir_(settings.cPatch), places_(settings) {}

    /// Unpacks one archive, and logs what became of it.
    void RozpakujPlik(const fs::path& cZip)
    {
        const auto what = "Unpacking " + cZip.string();
        std::optional<Archive> archive;
        Attempt(what, [&] { archive.emplace(cZip); });
        const auto nCount = archive ? archive->entries.size() : 0;
        settings_.Log(fmt::format("Unpack file : {} to dir {} (#{})", cZip.string(), cDir_.string(), nCount));

        bool unpacked = false;
        if (nCount > 0)
            Attempt(what, [&] { unpacked = Unpack(*archive); });
        if (!unpacked)
            settings_.Log(fmt::format("Unpack file : {} stoped", cZip.string()));
    }

private:
    /// Returns false when the archive is blocked.
    bool Unpack(const Archive& archive)
    {
        const auto places = FindPlaces(archive);
        if (places.size() < archive.entries.size())
            return false;
        if (!archive.resumed) {
            RequireRoom(archive.entries, places_.NewFolders(), cDir_);
            UnzipFile(archive, cDir_);
        }
        MoveIntoPlace(archive, places);
        archive.file.Erase();
        return true;
    }

    /// Logs every entry, and returns the places of those that do not block the archive.
    std::vector<fs::path> FindPlaces(const Archive& archive)
    {
        std::vector<fs::path> found;
        places_.BeginArchive();
        for (const auto& entry : archive.entries) {
            Place place;
            const bool allowed = Attempt(fmt::format("Unpacking {} of {}", entry.name, archive.file.Path().string()),
                                         [&] { place = places_.Find(entry); });
            const bool taken = place.exists && !archive.HasArrived(entry);
            settings_.Log("Compressed file : " + entry.name + (taken ? " exist in directory " + cDir_.string() : ""));
            if (allowed && !taken)
                found.push_back(place.path);
        }
        return found;
    }

    void MoveIntoPlace(const Archive& archive, const std::vector<fs::path>& places)
    {
        std::set<std::string> changedFolders;
        for (const auto& entry : archive.entries) {
            const auto& place = places[entry.index];
            places_.Fill(place);
            if (entry.kind == ZipEntry::Kind::Folder) {
                fs::create_directories(cDir_ / place);
            } else if (!archive.HasArrived(entry)) {
                fs::create_directories(cDir_ / place.parent_path());
                if (!RenameToNew(archive.Waiting(entry), cDir_ / place))
                    throw std::runtime_error(entry.name + " has appeared in the meantime");
            }
            for (auto path = place; !path.empty(); path = path.parent_path())
                changedFolders.insert(path.parent_path());
        }
        // The folder of an entry that arrived in an earlier pass may be gone again.
        for (const auto& folder : changedFolders) {
            if (fs::exists(cDir_ / folder))
                SyncDirectory(cDir_ / folder);
        }
    }

    const MailSettings& settings_;
    const fs::path& cDir_;
    EntryPlaces places_;
};

/// Removes the hidden folders of the archives that are gone, by our hand or another's.
void ClearFinished(const fs::path& cDir)
{
    std::set<fs::path> unfinished;
    for (const auto& name : ListFiles(cDir, kZipFiles))
        unfinished.insert(UnpackedFolder(cDir, StampOf(cDir / name)));
    for (const auto& name : ListNames(cDir)) {
        if (name.starts_with(kUnpackedPrefix) && !unfinished.contains(cDir / name)) {
            // Out of the way in one step: half removed, it would say that the missing entries have arrived.
            const StagingFolder bin(cDir);
            fs::rename(cDir / name, bin.Path() / name);
        }
    }
}

} // namespace

void UnpackZipFiles(const MailSettings& settings)
{
    // An Unpacker looks up the configured directories, which may lie on shares. Most passes have no need to.
    if (const auto names = ListFiles(settings.cPatch, kZipFiles); !names.empty()) {
        Unpacker unpacker(settings);
        for (const auto& name : names)
            unpacker.RozpakujPlik(settings.cPatch / name);
    }
    Attempt("Clearing up after unpacking", [&] { ClearFinished(settings.cPatch); });
}

} // namespace kalvero
