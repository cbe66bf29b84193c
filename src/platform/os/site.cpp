#include "platform/os/site.h"

namespace kalvero {
namespace {

fs::path cSrvPath;

} // namespace

void SetSrvPatch(fs::path cPath)
{
    cSrvPath = std::move(cPath);
}

const fs::path& GetSrvPatch()
{
    return cSrvPath;
}

} // namespace kalvero
