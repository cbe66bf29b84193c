#include "mail/file_copy.h"

#include <fmt/core.h>

namespace kalvero {

bool FCopy(const SettledFile& cSrc, const fs::path& cDst, IfTaken ifTaken)
{
    if (ifTaken == IfTaken::Keep && Exists(cDst))
        return false;
    // The caller would erase the source, and with it the copy. Unlike Exists, fs::exists throws when in doubt.
    if (fs::exists(cDst) && fs::equivalent(cSrc.Path(), cDst))
        throw std::runtime_error(fmt::format("cannot move {} onto itself", cSrc.Path().string()));
    // A private file stays private.
    StagedFile copy(cDst, (static_cast<mode_t>(fs::status(cSrc.Path()).permissions()) & 0666) | 0600);
    copy.CopyFrom(cSrc.Path());
    cSrc.RequireUnchanged();
    return copy.Publish(ifTaken);
}

} // namespace kalvero
