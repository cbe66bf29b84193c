// A zip file in the service root: a broken one causes no crash, and each is unpacked whole or not at all, its entries
// inside the root, replacing nothing and none of the program's own files.
#include "mail/unpacking.h"
#include "platform/os/outside_names.h"
#include "platform/os/site.h"
#include "platform/os/zip_archive.h"
#include "scratch.h"

#include <map>

using namespace kalvero;

namespace {

enum class Kind { File, Folder, Link };

struct Node {
    Kind kind;
    std::string content;

    bool operator==(const Node&) const = default;
};

using Tree = std::map<fs::path, Node>;

/// Everything in and around the root but the logs.
Tree TreeOf(const fs::path& folder)
{
    Tree tree;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const auto name = entry.path().lexically_relative(folder);
        if (entry.is_symlink())
            tree[name] = {Kind::Link};
        else if (entry.is_directory())
            tree[name] = {Kind::Folder};
        else if (entry.path().extension() != ".Log")
            tree[name] = {Kind::File, ReadFile(entry.path())};
    }
    return tree;
}

size_t FilesIn(const fs::path& zip)
{
    size_t files = 0;
    try {
        const ZipArchive archive(zip);
        for (const auto& entry : archive.ViewZip()) {
            files += entry.kind == ZipEntry::Kind::File;
            try {
                archive.Read(entry, [](std::string_view) {});
            } catch (const std::runtime_error&) {
                // A damaged entry: then the archive must stay.
            }
        }
    } catch (const std::runtime_error&) {
    }
    return files;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto& folder = fuzz::FreshFolder();
    const auto root = folder / "root";
    fs::create_directories(root / kSpamFolder);
    fs::create_directories(root / "Old");
    fuzz::WriteBytes(root / kConfigFile, "[Param]\r\nDir = OUT\r\n");
    fuzz::WriteBytes(root / kExecutable, "exe");
    fuzz::WriteBytes(root / kSpamFolder / "Spam00000001.Spm", "spam");
    fuzz::WriteBytes(root / "Old/kept", "kept");
    fs::create_directories(root / "OUT");
    const auto zip = root / "a.zip";
    fuzz::WriteBytes(zip, std::string_view(reinterpret_cast<const char*>(data), size));
    const auto files = FilesIn(zip);
    const auto before = TreeOf(folder);

    UnpackZipFiles(MailSettings{.globals = {.cDir = "OUT/"}, .cPatch = root});

    const auto after = TreeOf(folder);
    for (const auto& [path, node] : after) {
        fuzz::Require(path.begin()->string() == "root", "a file outside the root: " + path.string());
        fuzz::Require(node.kind != Kind::Link, "a link: " + path.string());
        const auto name = path.filename().string();
        fuzz::Require(!name.starts_with(kStagingPrefix) && !name.starts_with(kUnpackedPrefix),
                      "something half-written is left: " + path.string());
    }
    if (fs::exists(zip)) {
        fuzz::Require(after == before, "an archive that stays has left something behind");
        return 0;
    }
    size_t added = 0;
    for (const auto& [path, node] : after) {
        const auto old = before.find(path);
        if (old == before.end()) {
            added += node.kind == Kind::File;
            const auto first = std::next(path.begin())->string();
            fuzz::Require(!IsOwnName(first, {}) && first != "OUT", "an entry is the program's own: " + path.string());
        } else
            fuzz::Require(old->second == node, "an entry has replaced " + path.string());
    }
    fuzz::Require(added == files, "the archive is gone but not all of it arrived");
    for (const auto& [path, node] : before)
        fuzz::Require(path == "root/a.zip" || after.contains(path), "something is gone: " + path.string());
    return 0;
}
