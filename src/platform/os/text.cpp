#include "platform/os/text.h"

#include "platform/os/encoding.h"

#include <algorithm>
#include <charconv>
#include <clocale>
#include <cwctype>
#include <limits>

namespace kalvero {
namespace {

char32_t UpperLetter(char32_t letter)
{
    if (letter < 0x80)
        return letter >= 'a' && letter <= 'z' ? letter - ('a' - 'A') : letter;
    // A locale of our own: the process's depends on who started it.
    static const locale_t unicode = newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
    return unicode ? towupper_l(letter, unicode) : letter;
}

} // namespace

std::string Trim(std::string_view text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == text.npos)
        return {};
    return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

bool IsBlank(std::string_view text)
{
    return text.find_first_not_of(" \t\r\n") == text.npos;
}

bool Contains(std::string_view text, std::string_view part)
{
    return text.find(part) != text.npos;
}

std::string Upper(std::string_view text)
{
    std::string upper;
    while (!text.empty())
        AppendCharacter(upper, UpperLetter(TakeCharacter(text)));
    return upper;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    while (!a.empty() && !b.empty()) {
        if (UpperLetter(TakeCharacter(a)) != UpperLetter(TakeCharacter(b)))
            return false;
    }
    return a.empty() && b.empty();
}

bool StartsIgnoringCase(std::string_view text, std::string_view prefix)
{
    return EqualsIgnoringCase(text.substr(0, prefix.size()), prefix);
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to)
{
    std::string result;
    for (auto at = text.find(from); at != text.npos; at = text.find(from)) {
        result.append(text.substr(0, at)).append(to);
        text.remove_prefix(at + from.size());
    }
    return result.append(text);
}

std::string DropLast(std::string_view text, size_t count)
{
    std::vector<size_t> starts;
    for (auto rest = text; !rest.empty(); TakeCharacter(rest))
        starts.push_back(text.size() - rest.size());
    starts.push_back(text.size());
    return count < starts.size() ? std::string(text.substr(0, starts[starts.size() - 1 - count])) : "";
}

std::optional<Halves> SplitAtFirst(std::string_view text, std::string_view separator)
{
    const auto at = text.find(separator);
    if (at == text.npos)
        return std::nullopt;
    return Halves{std::string(text.substr(0, at)), std::string(text.substr(at + separator.size()))};
}

std::vector<std::string> Split(std::string_view text, char separator)
{
    std::vector<std::string> pieces;
    for (auto at = text.find(separator); at != text.npos; at = text.find(separator)) {
        pieces.emplace_back(text.substr(0, at));
        text.remove_prefix(at + 1);
    }
    pieces.emplace_back(text);
    return pieces;
}

std::string_view FirstLine(std::string_view text)
{
    const auto end = text.find('\n');
    return end == text.npos ? text : text.substr(0, end + 1);
}

std::vector<std::string> SplitLines(std::string_view text)
{
    auto lines = Split(text, '\n');
    if (lines.back().empty())
        lines.pop_back();
    for (auto& line : lines) {
        if (line.ends_with('\r'))
            line.pop_back();
    }
    return lines;
}

double LeadingNumber(std::string_view text)
{
    auto number = Trim(text);
    if (number.starts_with('+'))
        number.erase(0, 1);
    // Cut here, or "inf" and "nan" would count as numbers.
    number = number.substr(0, number.find_first_not_of("-.0123456789"));
    double value = 0;
    std::from_chars(number.data(), number.data() + number.size(), value);
    return value;
}

int LeadingInteger(std::string_view text)
{
    using Limits = std::numeric_limits<int>;
    return static_cast<int>(std::clamp<double>(LeadingNumber(text), Limits::min(), Limits::max()));
}

std::optional<uint64_t> WholeNumber(std::string_view text)
{
    uint64_t number = 0;
    const auto [end, error] = std::from_chars(text.begin(), text.end(), number);
    return error == std::errc() && end == text.end() ? std::optional(number) : std::nullopt;
}

} // namespace kalvero
