// A configured place for files, which is a text that each file's name follows: "X:\IN\", but also "X:\IN\copy-".
#pragma once

#include "platform/os/file.h"

namespace kalvero {

struct PathPrefix {
    fs::path directory;
    /// What follows the last slash.
    std::string nameStart;
};

/// Throws for a drive that is not mapped.
PathPrefix ResolvePrefix(std::string_view prefix, const fs::path& cPatch);

/// Removes what a killed process left half-written there. The service cannot at its start: the drives are not mapped
/// by then.
void ClearStagingAt(std::string_view prefix, const fs::path& cPatch);

} // namespace kalvero
