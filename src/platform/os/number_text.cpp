#include "platform/os/number_text.h"

#include "platform/os/text.h"

#include <fmt/core.h>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace kalvero {

double BrIl(double n, int nDecimals)
{
    // A half such as 1.005 is stored as a little less.
    constexpr double kNudge = 1 + 1e-15;

    const auto scale = std::pow(10.0, nDecimals);
    return std::round(n * scale * kNudge) / scale;
}

std::string Tr(double n, int nDecimals)
{
    const auto rounded = BrIl(n, nDecimals);
    auto text = ReplaceAll(fmt::format("{:.{}f}", std::abs(rounded), nDecimals), ".", ",");
    for (auto group = std::min(text.find(','), text.size()); group > 3;)
        text.insert(group -= 3, 1, ' ');
    return fmt::format("{}{}", rounded < 0 ? "-" : "", text);
}

std::string Il(double n)
{
    // The shortest text that reads back as the number, which after rounding has no more than four decimals.
    const auto rounded = BrIl(n) + 0.0;
    return ReplaceAll(fmt::format("{}", rounded), ".", ",");
}

std::optional<double> ReadIl(std::string_view text)
{
    const auto typed = ReplaceAll(Trim(text), ",", ".");
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    if (std::ranges::count(typed, '.') > 1 ||
        !std::ranges::all_of(typed, [&](char c) { return isDigit(c) || c == '.'; }) ||
        !std::ranges::any_of(typed, isDigit))
        return std::nullopt;
    // Whatever the locale.
    double n = 0;
    std::from_chars(typed.data(), typed.data() + typed.size(), n);
    return n;
}

} // namespace kalvero
