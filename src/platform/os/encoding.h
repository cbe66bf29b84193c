// UTF-8, which all text inside the program is, and the code pages in which text from Windows may come.
#pragma once

#include <string>
#include <string_view>

namespace kalvero {

/// Removes the first character from a non-empty `text` and returns it. A byte that is not UTF-8 counts as one
/// character, which AppendCharacter turns back into that byte.
char32_t TakeCharacter(std::string_view& text);

void AppendCharacter(std::string& text, char32_t character);

/// The longest beginning of `text` that has at most `size` bytes and does not end inside a character.
std::string_view WholeCharacters(std::string_view text, size_t size);

/// Removes the first `count` characters from `text`, or all that it has, and returns them.
std::string_view TakeCharacters(std::string_view& text, size_t count);

bool IsUtf8(std::string_view bytes);

/// The text to show or store for `bytes`: themselves when they are UTF-8, otherwise what they say in cp1250.
std::string Txt(std::string_view bytes);

/// The same for a place that holds one line: line breaks and other control characters become spaces.
std::string OneLine(std::string_view bytes);

/// What `bytes` say in the code page of DOS.
std::string FromCp852(std::string_view bytes);

/// A byte that is not UTF-8, and half a surrogate pair, become U+FFFD.
std::u16string ToUtf16(std::string_view text);
std::string FromUtf16(std::u16string_view units);

/// How a text file is stored.
struct Encoding {
    bool byteOrderMark = false;
    bool cp1250 = false;
};

struct DecodedText {
    std::string text;
    Encoding encoding;
};

DecodedText DecodeText(std::string_view bytes);

/// The bytes that DecodeText reads as `text`. Throws when `encoding` has none.
std::string EncodeText(std::string_view text, Encoding encoding);

} // namespace kalvero
