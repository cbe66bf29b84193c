// Service.Bat, which is read and never run: only its NET USE and SUBST lines count.
#pragma once

#include "platform/os/clock.h"
#include "platform/os/file.h"

namespace kalvero {

/// Fills the drive table from `cFile`, then logs for each drive named there whether it can be written to.
void RunServiceBat(const fs::path& cFile, const fs::path& cPatch, Clock& clock, std::stop_token stop);

} // namespace kalvero
