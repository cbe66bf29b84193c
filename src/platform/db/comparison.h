// Compares texts as a Polish SQL Server does: by the Polish alphabet, ignoring letter case and trailing blanks.
//
// The indexes of every embedded database are stored in this order. Changing it means rebuilding them.
#pragma once

#include <string_view>

namespace kalvero {

/// Negative, zero or positive, as `a` comes before, with or after `b`.
int CompareText(std::string_view a, std::string_view b);

/// LIKE: "%" is any text, "_" any character, and "[a-cx]" or "[^a-cx]" one that is, or is not, among those.
bool IsLike(std::string_view text, std::string_view pattern);

} // namespace kalvero
