// Quantities and prices as a Polish reader expects them.
#pragma once

#include <optional>
#include <string>

namespace kalvero {

/// A quantity (ilość) rounded, half away from zero. The default is as many decimals as the database keeps.
double BrIl(double n, int nDecimals = 4);

/// With a decimal comma, and a space between thousands: "-1 234,50".
std::string Tr(double n, int nDecimals = 2);

/// As a user would type it: rounded to as many decimals as the database keeps, with a decimal comma and only the
/// decimals that it has: "-1234,5".
std::string Il(double n);

/// What a user typed: digits, with a decimal comma or point among them. Blanks around them do not count.
std::optional<double> ReadIl(std::string_view text);

} // namespace kalvero
