// Reads a site's configuration. The reader is silent: a line it cannot use is skipped, and a file that is missing or
// unreadable leaves the defaults.
#pragma once

#include "config/records.h"
#include "platform/os/file.h"

namespace kalvero {

/// The configuration in the directory `cPatch`: Kalvero.Cfg, or Konfig.Xml and Host.Xml where they exist.
Configuration GetKonfigObj(const fs::path& cPatch);

/// The globals of Kalvero.Cfg's [Param], also where Konfig.Xml takes their place for the service.
Globals GetParamGlobals(const fs::path& cPatch);

/// The hosts alone.
std::vector<HostRecord> GetHostObj(const fs::path& cPatch);

/// The value of the first parameter named exactly `cParam`; empty when there is none.
std::string GetParam(const std::vector<Parameter>& aParam, std::string_view cParam);

} // namespace kalvero
