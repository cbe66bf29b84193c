#include "mail/free_names.h"

#include "platform/os/text.h"

#include <fmt/core.h>

namespace kalvero {
namespace {

std::string Numbered(std::string_view name, size_t dot, size_t number)
{
    return FittedName(name.substr(0, dot), fmt::format("_{}{}", number, name.substr(dot)));
}

/// The first name that is not `taken`, of those after the `skipped` ones, which it counts on.
std::string FirstFree(const TakenNames& taken, size_t& skipped, const std::function<std::string(size_t)>& nameOf)
{
    while (taken.Has(nameOf(skipped + 1)))
        ++skipped;
    return nameOf(skipped + 1);
}

} // namespace

std::string FreeNames::GetNewFile(const std::string& cName)
{
    if (!Contains(cName, ".") && !IsOwn(cName))
        return cName;
    auto dot = std::min(cName.rfind('.'), cName.size());
    // Kalvero.a_1.xml would be the program's own with any number, so that one becomes Kalvero_1.a.xml.
    if (IsOwn(Numbered(cName, dot, 0)))
        dot = std::min(cName.find('.'), dot);
    return FirstFree(*this, takenNumbers_[Upper(cName)], [&](size_t number) { return Numbered(cName, dot, number); });
}

std::string FreeNames::GetNameSpam()
{
    return FirstFree(*this, takenSpamNumbers_, [](size_t number) { return fmt::format("Spam{:08}.Spm", number); });
}

} // namespace kalvero
