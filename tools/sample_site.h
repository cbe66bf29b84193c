// The sample site: a configuration and documents that show the service at work without any server.
#pragma once

#include "platform/os/file.h"

namespace kalvero {

extern const std::string_view kSampleConfig;
extern const std::string_view kSampleIni;

/// Adds what that configuration works on. Only for a new site, where nobody can take the documents for real ones.
void AddSampleFiles(const fs::path& site);

} // namespace kalvero
