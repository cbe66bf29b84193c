// Reads the header fields of mail. What comes out is UTF-8; bytes in no declared charset are that, or windows-1250.
#pragma once

#include "platform/os/clock.h"

#include <optional>
#include <string>

namespace kalvero {

/// Of a field such as Subject.
std::string FieldText(const std::string& field);

/// The `text/xml` of `text/xml; name="a.xml"`.
std::string FieldValue(std::string_view field);

/// The `a.xml` of that, for the `name` in any letter case; empty when there is none. A malformed parameter does not
/// hide the others.
std::string FieldParameter(std::string_view field, std::string_view name);

/// What the sender's clock showed, by a Date field. The time zone is not looked at.
std::optional<LocalTime> FieldTime(std::string_view field);

} // namespace kalvero
