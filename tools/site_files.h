// The files of a new site.
#pragma once

#include "platform/os/paths.h"
#include "platform/os/staged_file.h"

namespace kalvero {

inline constexpr std::string_view kEmptyConfig = R"(; Every key is shown in docs/examples/Kalvero.Cfg.
; The service reads this file when it starts.

[Param]

[Def]

[Action]

[Host]
)";

inline constexpr std::string_view kDefaultIni = R"(; Every key is shown in docs/examples/Kalvero.Ini.

[Drives]
MountRoot = /mnt

[Database]
Host = embedded
Baza = DATA/erp.db
)";

/// Returns false, and changes nothing, when the site has the file already.
inline bool AddFile(const fs::path& site, std::string_view name, std::string_view content, mode_t mode = 0666)
{
    StagedFile file(FindName(site, name), mode);
    file.Write(content);
    return file.Publish(IfTaken::Keep);
}

} // namespace kalvero
