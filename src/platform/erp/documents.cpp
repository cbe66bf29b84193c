#include "platform/erp/documents.h"

namespace kalvero {

std::string_view KindText(DokKind kind)
{
    constexpr std::string_view kTexts[] = {"PW", "RW", "ZM", "ZD"};
    return kTexts[static_cast<size_t>(kind)];
}

} // namespace kalvero
