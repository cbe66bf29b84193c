// A cell of the database, and the conversions that give every cell a meaning as text, number, date or flag.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace kalvero {

using Null = std::monostate;
using Day = std::chrono::year_month_day;

/// Bytes that are no text.
struct Binary {
    std::string bytes;

    bool operator==(const Binary&) const = default;
};

/// A text is UTF-8, and a flag is the number 0 or 1.
using Value = std::variant<Null, int64_t, double, std::string, Day, Binary>;
using ValueList = std::vector<Value>;

/// Empty for what is no text.
std::string CharChar(const Value& x);

/// 0 for what is no number.
double NumNum(const Value& x);

/// Also of an ISO text, which is how the embedded database gives a computed date.
std::optional<Day> DatDat(const Value& x);

bool LogLog(const Value& x);

inline constexpr std::string_view kIsoDate = "yyyy-mm-dd";

/// `day` in a `format` such as "dd.mm.yyyy", in any letter case.
std::string DateText(Day day, std::string_view format = kIsoDate);

} // namespace kalvero
