#include "platform/os/encoding.h"

#include <stdexcept>

namespace kalvero {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Bytes 0x80 to 0xFF. The five that cp1250 leaves unassigned stand for themselves, so that any file survives a save.
constexpr std::u32string_view kCp1250 = U"€\x81‚\x83„…†‡\x88‰Š‹ŚŤŽŹ\x90‘’“”•–—\x98™š›śťžź"
                                        U"\xA0ˇ˘Ł¤Ą¦§¨©Ş«¬\xAD®Ż°±˛ł´µ¶·¸ąş»Ľ˝ľż"
                                        U"ŔÁÂĂÄĹĆÇČÉĘËĚÍÎĎĐŃŇÓÔŐÖ×ŘŮÚŰÜÝŢß"
                                        U"ŕáâăäĺćçčéęëěíîďđńňóôőö÷řůúűüýţ˙";
constexpr std::u32string_view kCp852 = U"ÇüéâäůćçłëŐőîŹÄĆÉĹĺôöĽľŚśÖÜŤťŁ×č"
                                       U"áíóúĄąŽžĘę¬źČş«»░▒▓│┤ÁÂĚŞ╣║╗╝Żż┐"
                                       U"└┴┬├─┼Ăă╚╔╩╦╠═╬¤đĐĎËďŇÍÎě┘┌█▄ŢŮ▀"
                                       U"ÓßÔŃńňŠšŔÚŕŰýÝţ´\u00AD˝˛ˇ˘§÷¸°¨˙űŘř■\u00A0";
static_assert(kCp1250.size() == 128 && kCp852.size() == 128);

// A stray byte travels as this plus its value: a surrogate, which no UTF-8 text holds.
constexpr char32_t kStrayByte = 0xDC00;

constexpr char32_t kReplacement = 0xFFFD;

// In UTF-16 a character from here on is two surrogates, which hold ten bits each.
constexpr char32_t kFirstPaired = 0x10000;
constexpr char32_t kHighSurrogate = 0xD800;
constexpr char32_t kLowSurrogate = 0xDC00;
constexpr char32_t kTenBits = 0x3FF;

bool IsSurrogate(char32_t character)
{
    return character >= 0xD800 && character <= 0xDFFF;
}

char32_t ByteAt(std::string_view text, size_t index)
{
    return index < text.size() ? static_cast<unsigned char>(text[index]) : 0;
}

size_t Utf8Length(char32_t character)
{
    return character < 0x80 ? 1 : character < 0x800 ? 2 : character < 0x10000 ? 3 : 4;
}

std::string FromCodePage(std::string_view bytes, std::u32string_view upperHalf)
{
    std::string text;
    for (size_t i = 0; i < bytes.size(); ++i) {
        const auto byte = ByteAt(bytes, i);
        AppendCharacter(text, byte < 0x80 ? byte : upperHalf[byte - 0x80]);
    }
    return text;
}

bool DisturbsLine(char32_t character)
{
    const bool control = character < 0x20 || (character >= 0x7F && character <= 0x9F);
    return control || character == U'\u2028' || character == U'\u2029';
}

std::string ToCp1250(std::string_view text)
{
    std::string bytes;
    while (!text.empty()) {
        const auto character = TakeCharacter(text);
        if (character < 0x80)
            bytes += static_cast<char>(character);
        else if (const auto index = kCp1250.find(character); index != kCp1250.npos)
            bytes += static_cast<char>(0x80 + index);
        else
            bytes += '?';
    }
    return bytes;
}

} // namespace

char32_t TakeCharacter(std::string_view& text)
{
    const auto lead = ByteAt(text, 0);
    if (lead < 0x80) {
        text.remove_prefix(1);
        return lead;
    }

    const size_t length = lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    bool wellFormed = lead >= 0xC0 && lead < 0xF8;
    char32_t character = lead & (0x7Fu >> length);
    for (size_t i = 1; i < length; ++i) {
        wellFormed = wellFormed && (ByteAt(text, i) & 0xC0) == 0x80;
        character = character << 6 | (ByteAt(text, i) & 0x3F);
    }
    wellFormed = wellFormed && Utf8Length(character) == length && character <= 0x10FFFF && !IsSurrogate(character);

    text.remove_prefix(wellFormed ? length : 1);
    return wellFormed ? character : kStrayByte + lead;
}

void AppendCharacter(std::string& text, char32_t character)
{
    if (character < 0x80 || IsSurrogate(character)) {
        text += static_cast<char>(character & 0xFF);
        return;
    }
    constexpr char32_t kLeadOfLength[] = {0, 0, 0xC0, 0xE0, 0xF0};
    auto left = Utf8Length(character);
    text += static_cast<char>(kLeadOfLength[left] | character >> 6 * (left - 1));
    while (--left > 0)
        text += static_cast<char>(0x80 | (character >> 6 * (left - 1) & 0x3F));
}

std::string_view WholeCharacters(std::string_view text, size_t size)
{
    for (size_t back = 0; back <= std::min<size_t>(size, 3); ++back) {
        if ((ByteAt(text, size - back) & 0xC0) != 0x80)
            return text.substr(0, size - back);
    }
    return text.substr(0, size);
}

std::string_view TakeCharacters(std::string_view& text, size_t count)
{
    const auto whole = text;
    for (; count > 0 && !text.empty(); --count)
        TakeCharacter(text);
    return whole.substr(0, whole.size() - text.size());
}

bool IsUtf8(std::string_view bytes)
{
    while (!bytes.empty()) {
        if (IsSurrogate(TakeCharacter(bytes)))
            return false;
    }
    return true;
}

std::string Txt(std::string_view bytes)
{
    return IsUtf8(bytes) ? std::string(bytes) : FromCodePage(bytes, kCp1250);
}

std::string OneLine(std::string_view bytes)
{
    const auto text = Txt(bytes);
    std::string line;
    for (std::string_view rest = text; !rest.empty();) {
        const auto character = TakeCharacter(rest);
        AppendCharacter(line, DisturbsLine(character) ? U' ' : character);
    }
    return line;
}

std::string FromCp852(std::string_view bytes)
{
    return FromCodePage(bytes, kCp852);
}

std::u16string ToUtf16(std::string_view text)
{
    std::u16string units;
    while (!text.empty()) {
        const auto character = TakeCharacter(text);
        if (character < kFirstPaired) {
            units += static_cast<char16_t>(IsSurrogate(character) ? kReplacement : character);
        } else {
            units += static_cast<char16_t>(kHighSurrogate | (character - kFirstPaired) >> 10);
            units += static_cast<char16_t>(kLowSurrogate | (character & kTenBits));
        }
    }
    return units;
}

std::string FromUtf16(std::u16string_view units)
{
    const auto is = [&](char32_t half, size_t at) { return at < units.size() && (units[at] & ~kTenBits) == half; };

    std::string text;
    for (size_t at = 0; at < units.size(); ++at) {
        char32_t character = units[at];
        if (is(kHighSurrogate, at) && is(kLowSurrogate, at + 1))
            character = kFirstPaired + ((character & kTenBits) << 10 | (units[++at] & kTenBits));
        AppendCharacter(text, IsSurrogate(character) ? kReplacement : character);
    }
    return text;
}

DecodedText DecodeText(std::string_view bytes)
{
    const bool marked = bytes.starts_with(kByteOrderMark);
    if (marked)
        bytes.remove_prefix(kByteOrderMark.size());
    return {Txt(bytes), {.byteOrderMark = marked, .cp1250 = !IsUtf8(bytes)}};
}

std::string EncodeText(std::string_view text, Encoding encoding)
{
    std::string bytes(encoding.byteOrderMark ? kByteOrderMark : "");
    bytes += encoding.cp1250 ? ToCp1250(text) : std::string(text);
    // Catches a letter that cp1250 lacks, and the rare cp1250 text that passes for UTF-8.
    if (DecodeText(bytes).text != text)
        throw std::runtime_error("the text cannot be stored in the file's encoding");
    return bytes;
}

} // namespace kalvero
