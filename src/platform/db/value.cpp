#include "platform/db/value.h"

#include "platform/os/text.h"

#include <fmt/core.h>

namespace kalvero {
namespace {

/// A time may follow the date.
std::optional<Day> IsoDay(std::string_view text)
{
    if (text.size() < kIsoDate.size() || text[4] != '-' || text[7] != '-')
        return std::nullopt;
    const auto number = [&](size_t at, size_t size) {
        return static_cast<int>(WholeNumber(text.substr(at, size)).value_or(0));
    };
    const auto day = std::chrono::year(number(0, 4)) / number(5, 2) / number(8, 2);
    return day.ok() ? std::optional(day) : std::nullopt;
}

} // namespace

std::string CharChar(const Value& x)
{
    const auto* text = std::get_if<std::string>(&x);
    return text ? *text : "";
}

double NumNum(const Value& x)
{
    if (const auto* whole = std::get_if<int64_t>(&x))
        return static_cast<double>(*whole);
    const auto* number = std::get_if<double>(&x);
    return number ? *number : 0;
}

std::optional<Day> DatDat(const Value& x)
{
    const auto* day = std::get_if<Day>(&x);
    return day ? *day : IsoDay(CharChar(x));
}

bool LogLog(const Value& x)
{
    return NumNum(x) != 0;
}

std::string DateText(Day day, std::string_view format)
{
    const int year = static_cast<int>(day.year());
    auto text = ReplaceAll(Upper(format), "YYYY", fmt::format("{:04}", year));
    text = ReplaceAll(text, "YY", fmt::format("{:02}", year % 100));
    text = ReplaceAll(text, "MM", fmt::format("{:02}", static_cast<unsigned>(day.month())));
    return ReplaceAll(text, "DD", fmt::format("{:02}", static_cast<unsigned>(day.day())));
}

} // namespace kalvero
