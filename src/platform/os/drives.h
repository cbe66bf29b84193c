// The process's drive table, which gives paths like X:\IN and \\SERVER\SHARE\IN a place on this machine.
#pragma once

#include "platform/os/file.h"

namespace kalvero {

/// Says where network shares are mounted: \\SERVER\SHARE is the directory SERVER/SHARE under `directory`.
void SetMountRoot(const fs::path& directory);

/// Makes `cDrive` stand for the network share `cShare`. Nothing happens when either is no such thing, when the share
/// is not mounted, or when the drive is taken.
void MapDrive(std::string_view cDrive, std::string_view cShare);

/// The same for any directory; a relative one starts at `base`.
void SubstDrive(std::string_view cDrive, std::string_view directory, const fs::path& base);

void ReleaseDrive(std::string_view cDrive);

/// The directory that `cDrive` stands for. Throws when it is not in the table.
fs::path DriveDirectory(std::string_view cDrive);

/// Where a configured `path` leads; a relative one starts at `base`. Throws for a drive that is not in the table.
fs::path ResolvePath(std::string_view path, const fs::path& base);

} // namespace kalvero
