#include "platform/net/mail_address.h"

#include "platform/os/encoding.h"
#include "platform/os/text.h"

#include <stdexcept>

namespace kalvero {
namespace {

std::string Unquoted(const std::string& name)
{
    if (name.size() < 2 || !name.starts_with('"') || !name.ends_with('"'))
        return name;
    std::string text;
    for (size_t i = 1; i + 1 < name.size(); ++i)
        text += name[i] == '\\' ? name[++i] : name[i];
    return text;
}

} // namespace

MailAddress MailAddress::Parse(std::string_view text)
{
    const auto whole = Trim(text);
    const auto open = whole.rfind('<');
    if (open == whole.npos || !whole.ends_with('>'))
        return {"", whole};
    return {Unquoted(Trim(whole.substr(0, open))), whole.substr(open + 1, whole.size() - open - 2)};
}

std::string MailAddress::Bracketed() const
{
    const auto bare = Trim(address);
    if (bare.empty() || OneLine(bare).find_first_of(" <>,;") != bare.npos)
        throw std::runtime_error("\"" + address + "\" is not a mail address");
    return "<" + bare + ">";
}

} // namespace kalvero
