// Saves what the settings dialogs edit into the Kalvero.Cfg of a directory.
//
// A save replaces the file in one step, keeping its mode, its encoding and all that was not edited. One that cannot be
// made throws the reason and leaves the file as it was.
#pragma once

#include "config/records.h"
#include "platform/os/file.h"

namespace kalvero {

/// Saves [Def] and the global keys of [Param].
void WriteDefSec(const fs::path& cPatch, const std::vector<Definition>& oKonfig, const Globals& globals);

/// Saves [Host].
void WriteHostSec(const fs::path& cPatch, const std::vector<HostRecord>& oHosts);

} // namespace kalvero
