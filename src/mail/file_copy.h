// The copy behind every move of a file.
#pragma once

#include "platform/os/file_use.h"
#include "platform/os/staged_file.h"

namespace kalvero {

/// Returns true when the copy is whole and on the disk, and false when `cDst` was taken and kept. When it throws, no
/// part of a copy is left.
bool FCopy(const SettledFile& cSrc, const fs::path& cDst, IfTaken ifTaken);

} // namespace kalvero
