// Small operations on UTF-8 text.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kalvero {

/// What a log or a message shows in place of a secret.
inline constexpr std::string_view kMasked = "***";

/// `text` without leading and trailing spaces. Tabs stay.
std::string Trim(std::string_view text);

/// True for a text of nothing but spaces, tabs and line ends.
bool IsBlank(std::string_view text);

bool Contains(std::string_view text, std::string_view part);

/// Upper case of every alphabet. Bytes that are not UTF-8 stay as they are.
std::string Upper(std::string_view text);

bool EqualsIgnoringCase(std::string_view a, std::string_view b);

/// Whether `text` equals one of the `names`.
bool IsAmongIgnoringCase(std::string_view text, const auto& names)
{
    return std::ranges::any_of(names, [&](std::string_view name) { return EqualsIgnoringCase(text, name); });
}

bool StartsIgnoringCase(std::string_view text, std::string_view prefix);

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);

/// `text` without its last `count` characters.
std::string DropLast(std::string_view text, size_t count);

struct Halves {
    std::string before;
    std::string after;
};

/// The texts on both sides of the first `separator`, when there is one.
std::optional<Halves> SplitAtFirst(std::string_view text, std::string_view separator);

/// Every piece between separators, empty ones too.
std::vector<std::string> Split(std::string_view text, char separator);

/// `text` up to and including its first LF; all of it when it has none.
std::string_view FirstLine(std::string_view text);

/// The lines of a text whose lines end in CR LF or LF, without those ends.
std::vector<std::string> SplitLines(std::string_view text);

/// The decimal number that `text` begins with, after any spaces; 0 when it begins with none.
double LeadingNumber(std::string_view text);

/// The whole part of LeadingNumber, limited to what an int holds.
int LeadingInteger(std::string_view text);

/// The number that `text` is, when it is nothing but decimal digits.
std::optional<uint64_t> WholeNumber(std::string_view text);

} // namespace kalvero
