#include "platform/net/mime_writing.h"

#include "platform/net/gmime_support.h"
#include "platform/os/encoding.h"
#include "platform/os/text.h"

#include <fmt/format.h>

#include <algorithm>

namespace kalvero {
namespace {

constexpr std::string_view kFold = "\r\n ";

/// Whether a reader gets `text` back when it is written as it is.
bool IsPlain(std::string_view text)
{
    // A line may have 998 characters, and quoting can double a text.
    constexpr size_t kLongest = 300;

    const bool ascii = std::ranges::all_of(text, [](char letter) { return g_ascii_isprint(letter); });
    return ascii && text.size() <= kLongest && !Contains(text, "=?");
}

/// `text` in pieces of at most `size` bytes, none of which ends inside a character.
std::vector<std::string_view> Pieces(std::string_view text, size_t size)
{
    std::vector<std::string_view> pieces;
    for (; !text.empty(); text.remove_prefix(pieces.back().size()))
        pieces.push_back(WholeCharacters(text, size));
    return pieces;
}

/// RFC 2047.
std::string EncodedWords(std::string_view text)
{
    constexpr size_t kBytesInLine = 39;

    std::vector<std::string> words;
    for (const auto piece : Pieces(text, kBytesInLine))
        words.push_back(fmt::format("=?utf-8?b?{}?=", ToBase64(piece)));
    return fmt::to_string(fmt::join(words, kFold));
}

std::string PercentEncoded(std::string_view bytes)
{
    std::string text;
    for (const char byte : bytes) {
        const bool safe = g_ascii_isalnum(byte) || byte == '.' || byte == '-' || byte == '_';
        text += safe ? std::string{byte} : fmt::format("%{:02X}", static_cast<unsigned char>(byte));
    }
    return text;
}

std::string AddressText(const MailAddress& address)
{
    const auto name = Trim(OneLine(address.name));
    if (name.empty())
        return address.Bracketed();
    return (IsPlain(name) ? Quoted(name) + " " : EncodedWords(name).append(kFold)) + address.Bracketed();
}

std::string Base64Lines(std::string_view bytes)
{
    constexpr size_t kLine = 76;

    const auto digits = ToBase64(bytes);
    std::string lines;
    for (size_t at = 0; at < digits.size(); at += kLine)
        lines.append(digits, at, kLine).append("\r\n");
    return lines;
}

} // namespace

std::string Quoted(std::string_view text)
{
    return '"' + ReplaceAll(ReplaceAll(text, "\\", "\\\\"), "\"", "\\\"") + '"';
}

std::string TextField(std::string_view field, std::string_view text)
{
    const auto line = OneLine(text);
    return fmt::format("{}: {}\r\n", field, IsPlain(line) ? line : EncodedWords(line));
}

std::string AddressField(std::string_view field, std::span<const MailAddress> addresses)
{
    std::vector<std::string> texts;
    for (const auto& address : addresses)
        texts.push_back(AddressText(address));
    return fmt::format("{}: {}\r\n", field, fmt::join(texts, ",\r\n "));
}

std::string ParameterText(std::string_view key, std::string_view value)
{
    constexpr size_t kBytesInLine = 60;

    const auto line = OneLine(value);
    if (IsPlain(line))
        return fmt::format(";{}{}={}", kFold, key, Quoted(line));

    // RFC 2231: a name of one piece goes without a number, and only the first piece says the charset.
    const auto pieces = Pieces(line, kBytesInLine);
    std::string text;
    for (size_t i = 0; i < pieces.size(); ++i) {
        const auto number = pieces.size() > 1 ? fmt::format("*{}", i) : "";
        text += fmt::format(";{}{}{}*={}{}", kFold, key, number, i == 0 ? "utf-8''" : "", PercentEncoded(pieces[i]));
    }
    return text;
}

std::string ToBase64(std::string_view bytes)
{
    const OwnedText digits(g_base64_encode(reinterpret_cast<const guchar*>(bytes.data()), bytes.size()));
    return digits.get();
}

void WriteBase64(const ByteSource& content, const ByteSink& sink)
{
    constexpr size_t kBytesInLine = 57;

    std::string waiting;
    content([&](std::string_view block) {
        waiting += block;
        const auto wholeLines = waiting.size() - waiting.size() % kBytesInLine;
        sink(Base64Lines(std::string_view(waiting).substr(0, wholeLines)));
        waiting.erase(0, wholeLines);
    });
    sink(Base64Lines(waiting));
}

} // namespace kalvero
