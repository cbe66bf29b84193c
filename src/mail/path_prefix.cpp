#include "mail/path_prefix.h"

#include "platform/os/drives.h"
#include "platform/os/staged_file.h"

namespace kalvero {

PathPrefix ResolvePrefix(std::string_view prefix, const fs::path& cPatch)
{
    const auto last = prefix.find_last_of("\\/:");
    const auto length = last == prefix.npos ? 0 : last + 1;
    return {ResolvePath(prefix.substr(0, length), cPatch), std::string(prefix.substr(length))};
}

void ClearStagingAt(std::string_view prefix, const fs::path& cPatch)
{
    try {
        ClearStaging(ResolvePrefix(prefix, cPatch).directory);
    } catch (const std::system_error&) {
        // An unmapped drive is reported with the first file that should go there.
    }
}

} // namespace kalvero
