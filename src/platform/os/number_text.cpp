#include "platform/os/number_text.h"

#include "platform/os/text.h"

#include <fmt/core.h>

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

} // namespace kalvero
