// Kalvero.Ini: the optional settings that tie a site to this machine.
#pragma once

#include "platform/os/file.h"

namespace kalvero {

struct KalveroIni {
    /// [Drives]: the directory under which network shares are mounted.
    fs::path MountRoot;
};

/// The settings of the site in `cPatch`, with defaults for what its file does not say.
KalveroIni ReadKalveroIni(const fs::path& cPatch);

} // namespace kalvero
