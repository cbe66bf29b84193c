// Quantities and prices as a Polish reader expects them.
#pragma once

#include <string>

namespace kalvero {

/// A quantity (ilość) rounded, half away from zero. The default is as many decimals as the database keeps.
double BrIl(double n, int nDecimals = 4);

/// With a decimal comma, and a space between thousands: "-1 234,50".
std::string Tr(double n, int nDecimals = 2);

} // namespace kalvero
