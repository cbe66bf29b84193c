// How the lines of FTP directory listings are read.

#include "platform/net/ftp_listing.h"

#include <fmt/core.h>
#include <gtest/gtest.h>

namespace kalvero {
namespace {

using namespace std::chrono;

std::string Shown(const std::optional<FtpEntry>& entry)
{
    if (!entry)
        return "none";
    const auto date = entry->date ? FormatTime(local_days(*entry->date), "%F") : "";
    return fmt::format("{}|{}|{}|{}|{}", entry->name, entry->size, entry->attributes, date, entry->time);
}

TEST(FtpListing, ReadsUnixAndDosLines)
{
    const LocalTime now = local_days(2026y / January / 10);
    const std::pair<const char*, const char*> cases[] = {
        {"-rw-r--r--    1 1000 1000  1234 Jan 09 14:43 a b.xml", "a b.xml|1234|128|2026-01-09|14:43:00"},
        {"-rw-r--r--    1 1000 1000     5 Dec 26 14:43 last year", "last year|5|128|2025-12-26|14:43:00"},
        {"-rw-r--r--    1 1000 1000     5 Jan 11 00:10 ahead", "ahead|5|128|2026-01-11|00:10:00"},
        {"-r--r--r--    1 ftp  5000000000 Mar  2  2020   padded ", "  padded |5000000000|1|2020-03-02|00:00:00"},
        {"dr-xr-xr-x    2 a b Domain Users 4096 Mar 02  2020 in", "in|4096|17|2020-03-02|00:00:00"},
        {"lrwxrwxrwx    1 a b 7 Mar 02  2020 link -> ../x", "link|0|128|2020-03-02|00:00:00"},
        {"-rw-r--r--    1 a b 7 Mar 02  2020 9 Jan 1 2020 x -> y", "9 Jan 1 2020 x -> y|7|128|2020-03-02|00:00:00"},
        {"-rw-r--r--    1 a b 7 2020-03-02 10:11 iso", "iso|7|128|2020-03-02|10:11:00"},
        {"-rw-r--r--    1 a b 7 gru 26 14:43 polish", "polish|7|128||"},
        {"-rw-r--r--    1 a b 7 Feb 31  2020 no such day", "no such day|7|128||"},
        {"-rw-r--r--    1 a b 7 ? ? ? unknown", "unknown|7|128||"},
        {"12-26-25  02:43PM           3000000000  a.xml", " a.xml|3000000000|128|2025-12-26|14:43:00"},
        {"01-02-2026  12:05AM       <DIR>          in box", "in box|0|16|2026-01-02|00:05:00"},
        {"99-99-99  02:43PM 1 bad time", "bad time|1|128||"},
        {"drwxr-xr-x    2 a b 4096 Mar 02  2020 ..", "none"},
        {"-rw-r--r--    1 a b 7 Mar 02  2020", "none"},
        {"-rw-r--r--    1 a b 99999999999999999999999 Mar 02  2020 x", "none"},
        {"total 12", "none"},
        {"12", "none"},
        {"", "none"},
    };
    for (const auto& [line, shown] : cases)
        EXPECT_EQ(Shown(ParseListLine(line, now)), shown) << line;
}

TEST(FtpListing, ReadsMlsdLines)
{
    const std::pair<const char*, const char*> cases[] = {
        {"modify=20251226144305.123;perm=radfw;size=5000000000;type=file;  a; b",
         " a; b|5000000000|128|2025-12-26|14:43:05"},
        {"Type=Dir;Perm=el;Modify=20251226144305; in", "in|0|17|2025-12-26|14:43:05"},
        {"type=file;size=-1;modify=20251399000000;perm=r; odd", "odd|0|1||"},
        {" no facts", "no facts|0|128||"},
        {"type=cdir; /in", "none"},
        {"type=dir; ..", "none"},
        {"type=file;", "none"},
    };
    for (const auto& [line, shown] : cases)
        EXPECT_EQ(Shown(ParseMlsdLine(line)), shown) << line;
}

} // namespace
} // namespace kalvero
