#include "platform/net/mime_fields.h"

#include "platform/net/gmime_support.h"
#include "platform/net/mime_writing.h"
#include "platform/os/encoding.h"
#include "platform/os/text.h"

#include <fmt/core.h>

#include <algorithm>

namespace kalvero {
namespace {

constexpr std::string_view kBlanks = " \t";
constexpr std::string_view kWordEnds = " \t;\"(";

GMimeParserOptions* Options()
{
    static GMimeParserOptions* const options = [] {
        StartGMime();
        const char* charsets[] = {"utf-8", "windows-1250", nullptr};
        auto* made = g_mime_parser_options_new();
        g_mime_parser_options_set_fallback_charsets(made, charsets);
        return made;
    }();
    return options;
}

std::string_view AfterBlanks(std::string_view text)
{
    return text.substr(std::min(text.find_first_not_of(kBlanks), text.size()));
}

std::string_view FirstWord(std::string_view text)
{
    return text.substr(0, text.find_first_of(kWordEnds));
}

/// Whether a quote in front of `rest` ends its value. Senders also leave quotes unescaped inside one.
bool ClosesValue(std::string_view rest)
{
    rest = AfterBlanks(rest);
    const auto word = FirstWord(rest);
    const bool parameter = Contains(word, "=") || AfterBlanks(rest.substr(word.size())).starts_with('=');
    const bool comment = rest.starts_with('(') && FirstWord(rest.substr(1)).ends_with(')');
    return rest.empty() || rest.starts_with(';') || parameter || comment;
}

/// Takes a value, whose opening quote is gone, off `rest`.
std::string TakeQuoted(std::string_view& rest)
{
    std::string value;
    while (!rest.empty()) {
        // Other backslashes stay: Windows programs put a path in quotes without doubling them.
        const bool escaped = rest.starts_with("\\\\") || rest.starts_with("\\\"");
        const char letter = rest[escaped ? 1 : 0];
        rest.remove_prefix(escaped ? 2 : 1);
        if (letter == '"' && !escaped && (ClosesValue(rest) || !Contains(rest, "\"")))
            break;
        value += letter;
    }
    return value;
}

std::string TakeUnquoted(std::string_view& rest, std::string_view key)
{
    // Only in a file's name do senders leave spaces unquoted.
    const auto value = rest.substr(0, rest.find_first_of(Contains(key, "NAME") ? ";" : "; \t"));
    rest.remove_prefix(value.size());
    return Trim(value);
}

struct Parameter {
    /// In upper case.
    std::string key;
    std::string value;
};

std::vector<Parameter> ParametersOf(std::string_view rest)
{
    std::vector<Parameter> parameters;
    for (auto equals = rest.find('='); equals != rest.npos; equals = rest.find('=')) {
        const auto before = Trim(rest.substr(0, equals));
        const auto key = Upper(before.substr(before.find_last_of(kWordEnds) + 1));
        rest = AfterBlanks(rest.substr(equals + 1));
        const bool quoted = rest.starts_with('"');
        rest.remove_prefix(quoted ? 1 : 0);
        parameters.push_back({key, quoted ? TakeQuoted(rest) : TakeUnquoted(rest, key)});
    }
    return parameters;
}

/// Joins and decodes the pieces of one parameter. GMime gets them well-formed, as it gives up at the first flaw.
std::string Decoded(const std::vector<Parameter>& pieces)
{
    std::string text;
    for (const auto& [key, value] : pieces)
        text += fmt::format("{}={};", key, Quoted(value));
    const Owned<GMimeParamList> list(g_mime_param_list_parse(Options(), text.c_str()));
    auto* parameter = g_mime_param_list_get_parameter_at(list.get(), 0);
    const char* value = parameter ? g_mime_param_get_value(parameter) : nullptr;
    return value ? Txt(value) : "";
}

/// The words of "Tue, 5 Dec 2026 02:17:05 +0100" from the day on.
std::vector<std::string> DateWords(std::string_view field)
{
    std::string text(field.substr(std::min(field.find_first_of("0123456789"), field.size())));
    std::ranges::replace(text, '\t', ' ');
    auto words = Split(text, ' ');
    std::erase(words, "");
    return words;
}

/// Of digits. Anything else gives a number that fits no part of a date.
int DateNumber(std::string_view word)
{
    constexpr uint64_t kNone = 10'000;
    return static_cast<int>(std::min(WholeNumber(word).value_or(kNone), kNone));
}

std::optional<std::chrono::local_days> DayOf(std::string_view day, std::string_view month, std::string_view year)
{
    constexpr std::string_view kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

    const auto* name = std::ranges::find_if(kMonths, [&](auto known) { return StartsIgnoringCase(month, known); });
    // Old programs write two digits.
    const int digits = DateNumber(year);
    const int fullYear = digits + (digits < 50 ? 2000 : digits < 100 ? 1900 : 0);
    const auto date =
        std::chrono::year(fullYear) / static_cast<int>(name - kMonths + 1) / std::min(DateNumber(day), 32);
    return date.ok() && fullYear >= 1900 && fullYear <= 9999 ? std::optional<std::chrono::local_days>(date)
                                                             : std::nullopt;
}

/// The seconds may be missing.
std::optional<std::chrono::seconds> TimeOfDay(std::string_view word)
{
    auto parts = Split(word, ':');
    parts.emplace_back("0");
    if (parts.size() < 3)
        return std::nullopt;
    const auto hours = DateNumber(parts[0]) * 1h;
    const auto minutes = DateNumber(parts[1]) * 1min;
    const auto seconds = DateNumber(parts[2]) * 1s;
    const bool valid = hours < 24h && minutes < 60min && seconds <= 60s;
    return valid ? std::optional(hours + minutes + std::min(seconds, 59s)) : std::nullopt;
}

} // namespace

std::string FieldText(const std::string& field)
{
    const OwnedText text(g_mime_utils_header_decode_text(Options(), field.c_str()));
    return Trim(Txt(text.get()));
}

std::string FieldValue(std::string_view field)
{
    // Some senders leave the value out, and begin with a parameter.
    const auto value = FirstWord(AfterBlanks(field));
    return Contains(value, "=") ? "" : Txt(value);
}

std::string FieldParameter(std::string_view field, std::string_view name)
{
    const auto key = Upper(name);
    std::vector<Parameter> plain;
    std::vector<Parameter> extended;
    for (auto& parameter : ParametersOf(field)) {
        if (parameter.key == key)
            plain.push_back(std::move(parameter));
        else if (parameter.key.starts_with(key + "*"))
            extended.push_back(std::move(parameter));
    }
    // Beside name*, which can hold any letter, name is only a stand-in for old programs.
    const auto value = extended.empty() ? "" : Decoded(extended);
    return value.empty() && !plain.empty() ? Decoded(plain) : value;
}

std::optional<LocalTime> FieldTime(std::string_view field)
{
    auto words = DateWords(field);
    words.resize(4);
    const auto day = DayOf(words[0], words[1], words[2]);
    const auto time = TimeOfDay(words[3]);
    return day && time ? std::optional<LocalTime>(*day + *time) : std::nullopt;
}

} // namespace kalvero
