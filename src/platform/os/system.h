// What the operating system tells about itself, the user and this process.
#pragma once

#include "platform/os/file.h"

namespace kalvero {

struct OperatingSystem {
    /// In upper case: "LINUX".
    std::string family;
    std::string name;
};

OperatingSystem ThisOperatingSystem();

/// The directory of the running executable, with a trailing slash.
fs::path GetAppPath();

/// The account under which the process runs.
std::string UserName();

/// The name of this workstation.
std::string NetName();

/// A new random GUID, without braces.
std::string GuidGen();

/// $XDG_STATE_HOME/kalvero, by default under the user's home. It need not exist yet.
fs::path StateDirectory();

/// The same for $XDG_CONFIG_HOME.
fs::path ConfigDirectory();

/// Makes writing to a peer that has gone an error, and not the end of the process.
void IgnoreBrokenPipes();

} // namespace kalvero
