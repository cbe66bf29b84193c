// Lines of an FTP listing, of LIST in the Unix and the DOS form and of MLSD: never a crash, and an entry that it gives
// has a name that the line holds, no "." or "..", and a date and a time that exist.
#include "platform/net/ftp_listing.h"
#include "scratch.h"

using namespace kalvero;
using namespace std::chrono;

namespace {

void Check(const std::optional<FtpEntry>& entry, std::string_view line)
{
    if (!entry)
        return;
    fuzz::Require(!entry->name.empty() && entry->name != "." && entry->name != "..", "a name that is none");
    fuzz::Require(line.find(entry->name) != line.npos, "a name that the line does not hold: " + entry->name);
    fuzz::Require(entry->date.has_value() == !entry->time.empty(), "a date without a time or the other way round");
    if (entry->date) {
        fuzz::Require(entry->date->ok(), "a day that does not exist");
        const auto& time = entry->time;
        fuzz::Require(time.size() == 8 && time[2] == ':' && time[5] == ':' && time < "24" && time.substr(3, 2) < "60" &&
                          time.substr(6, 2) < "60",
                      "a time that does not exist: " + time);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    const LocalTime now = local_days(2026y / January / 10) + 12h;
    Check(ParseListLine(line, now), line);
    Check(ParseMlsdLine(line), line);
    return 0;
}
