#include "platform/os/kalvero_ini.h"

#include "platform/os/paths.h"
#include "platform/os/section_file.h"
#include "platform/os/site.h"

namespace kalvero {

KalveroIni ReadKalveroIni(const fs::path& cPatch)
{
    const auto file = SectionFile::ReadOrEmpty(FindName(cPatch, kIniFile));
    const auto mountRoot = LastValueOf(file.GetSection("Drives"), "MountRoot").value_or("");
    return {.MountRoot = cPatch / (mountRoot.empty() ? "/mnt" : mountRoot)};
}

} // namespace kalvero
