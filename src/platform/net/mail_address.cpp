#include "platform/net/mail_address.h"

#include "platform/net/mime_fields.h"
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

/// An address field up to its first angle brackets, which count only outside quotes and comments.
struct FieldPieces {
    std::string words;
    std::string comments;
    std::optional<std::string> bracketed;
};

FieldPieces PiecesOf(std::string_view field)
{
    FieldPieces pieces;
    bool quoted = false;
    int depth = 0;
    for (size_t at = 0; at < field.size() && !pieces.bracketed; ++at) {
        const char letter = field[at] == '\t' ? ' ' : field[at];
        auto& text = depth > 0 ? pieces.comments : pieces.words;
        if (letter == '\\') {
            text += field.substr(at++, 2);
        } else if (!quoted && (letter == '(' || (letter == ')' && depth > 0))) {
            depth += letter == '(' ? 1 : -1;
        } else if (!quoted && depth == 0 && letter == '<') {
            pieces.bracketed = field.substr(at + 1, field.find('>', at) - at - 1);
        } else {
            quoted = quoted != (depth == 0 && letter == '"');
            text += letter;
        }
    }
    return pieces;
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

MailAddress MailAddress::OfField(std::string_view field)
{
    // The name is decoded last, so that nothing in it can pass for the address.
    const auto [words, comments, bracketed] = PiecesOf(field);
    if (bracketed)
        return {FieldText(Unquoted(Trim(words))), Txt(Trim(*bracketed))};
    const auto at = words.find('@');
    if (at == words.npos)
        return {FieldText(std::string(field)), ""};

    // Brackets are among them, because an unpaired quote in the name hides those.
    constexpr std::string_view kEnds = " ,:;<>";
    const auto begin = words.find_last_of(kEnds, at) + 1;
    const auto name = Trim(words.substr(0, begin == 0 ? 0 : begin - 1));
    return {FieldText(name.empty() ? comments : name),
            Txt(words.substr(begin, words.find_first_of(kEnds, at) - begin))};
}

std::string MailAddress::GetString() const
{
    return name.empty() || address.empty() ? name + address : name + " <" + address + ">";
}

bool MailAddress::IsUsable() const
{
    // The most that SMTP carries.
    constexpr size_t kLongest = 254;

    const auto bare = Trim(address);
    return !bare.empty() && bare.size() <= kLongest && OneLine(bare).find_first_of(" <>,;") == bare.npos;
}

std::string MailAddress::Bracketed() const
{
    if (!IsUsable())
        throw std::runtime_error("\"" + address + "\" is not a mail address");
    return "<" + Trim(address) + ">";
}

} // namespace kalvero
