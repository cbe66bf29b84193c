#include "platform/os/drives.h"

#include "platform/os/paths.h"
#include "platform/os/text.h"

#include <map>
#include <mutex>

namespace kalvero {
namespace {

struct DriveTable {
    std::mutex mutex;
    std::map<std::string, fs::path> drives;
    std::optional<fs::path> mountRoot;
};

DriveTable& Table()
{
    static DriveTable table;
    return table;
}

bool IsDrive(std::string_view text)
{
    const auto drive = Upper(text);
    return drive.size() == 2 && drive[0] >= 'A' && drive[0] <= 'Z' && drive[1] == ':';
}

bool IsShare(std::string_view path)
{
    return path.starts_with("\\\\");
}

[[noreturn]] void ThrowUnmapped(std::string_view what)
{
    throw std::system_error(ENODEV, std::generic_category(), std::string(what) + " is not mapped");
}

fs::path MountRoot()
{
    const std::lock_guard lock(Table().mutex);
    if (!Table().mountRoot)
        ThrowUnmapped("the network");
    return *Table().mountRoot;
}

} // namespace

void SetMountRoot(const fs::path& directory)
{
    const std::lock_guard lock(Table().mutex);
    Table().mountRoot = directory;
}

void MapDrive(std::string_view cDrive, std::string_view cShare)
{
    if (IsShare(cShare))
        SubstDrive(cDrive, cShare, {});
}

void SubstDrive(std::string_view cDrive, std::string_view directory, const fs::path& base)
{
    try {
        const auto place = ResolvePath(directory, base);
        if (!IsDrive(cDrive) || !fs::is_directory(place))
            return;
        const std::lock_guard lock(Table().mutex);
        Table().drives.emplace(Upper(cDrive), place);
    } catch (const std::system_error&) {
        // The drive stays unmapped, which its first use reports.
    }
}

void ReleaseDrive(std::string_view cDrive)
{
    const std::lock_guard lock(Table().mutex);
    Table().drives.erase(Upper(cDrive));
}

fs::path DriveDirectory(std::string_view cDrive)
{
    const std::lock_guard lock(Table().mutex);
    const auto drive = Table().drives.find(Upper(cDrive));
    if (drive == Table().drives.end())
        ThrowUnmapped(cDrive);
    return drive->second;
}

fs::path ResolvePath(std::string_view path, const fs::path& base)
{
    if (const auto cDrive = path.substr(0, 2); IsDrive(cDrive))
        return FindUnder(DriveDirectory(cDrive), path.substr(2));
    if (IsShare(path))
        return FindUnder(MountRoot(), path);
    return FindUnder(path.starts_with('/') || path.starts_with('\\') ? "/" : base, path);
}

} // namespace kalvero
