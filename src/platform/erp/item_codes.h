// The beginnings of item codes (Indeks) by which the plant's item list tells what an item is.
#pragma once

#include <string_view>

namespace kalvero {

/// Bottles, which production is given and settles per order.
inline constexpr std::string_view kBottlePrefix = "76";
/// Cullet (stłuczka), the broken glass that comes back from production.
inline constexpr std::string_view kCulletPrefix = "80S";
/// The one cullet item that every receipt of cullet is booked under.
inline constexpr std::string_view kCulletItem = "80S005";
/// Excise stamps (banderole), which go out for a whole day's production.
inline constexpr std::string_view kExciseStampPrefix = "74";

} // namespace kalvero
