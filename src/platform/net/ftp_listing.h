// Reads the lines of an FTP directory listing. Names are taken as they come: a server can send any.
#pragma once

#include "platform/os/clock.h"

#include <optional>

namespace kalvero {

// The attributes of an entry, with the numbers that Windows gives them.
inline constexpr unsigned kReadOnlyAttribute = 1;
inline constexpr unsigned kDirectoryAttribute = 16;
/// Stands for none of the others.
inline constexpr unsigned kNormalAttribute = 128;

struct FtpEntry {
    std::string name;
    /// 0 when it is not known, as for a link.
    uint64_t size = 0;
    unsigned attributes = kNormalAttribute;
    /// Of the last write, as the server tells it. Both are empty when it cannot be read.
    std::optional<std::chrono::year_month_day> date;
    /// hh:mm:ss
    std::string time;

    bool operator==(const FtpEntry&) const = default;
};

/// A line of MLSD. Nothing for one that is no entry, and for "." and "..".
std::optional<FtpEntry> ParseMlsdLine(std::string_view line);

/// The same for LIST, in the Unix or the DOS form. `now` gives the year to a date without one.
std::optional<FtpEntry> ParseListLine(std::string_view line, LocalTime now);

} // namespace kalvero
