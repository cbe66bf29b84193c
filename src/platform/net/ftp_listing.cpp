#include "platform/net/ftp_listing.h"

#include "platform/os/text.h"

#include <algorithm>
#include <ctime>
#include <map>

namespace kalvero {
namespace {

using std::chrono::year_month_day;

unsigned Attributes(bool directory, bool readOnly)
{
    const auto attributes = (directory ? kDirectoryAttribute : 0) | (readOnly ? kReadOnlyAttribute : 0);
    return attributes == 0 ? kNormalAttribute : attributes;
}

/// `text` read by the first of the strptime `patterns` that fits all of it. Months are English.
std::optional<LocalTime> ParseTime(const std::string& text, std::initializer_list<const char*> patterns)
{
    using namespace std::chrono;
    static const locale_t english = newlocale(LC_TIME_MASK, "C", nullptr);

    for (const auto* pattern : patterns) {
        std::tm fields{};
        const char* end = strptime_l(text.c_str(), pattern, &fields, english);
        const auto date = year(fields.tm_year + 1900) / (fields.tm_mon + 1) / fields.tm_mday;
        if (end && *end == '\0' && date.ok())
            return local_days(date) + hours(fields.tm_hour) + minutes(fields.tm_min) + seconds(fields.tm_sec);
    }
    return std::nullopt;
}

/// Unix shows a recent file with its time of day in place of its year. The server's day may be ahead of ours.
std::optional<LocalTime> ParseUnixTime(const std::string& text, LocalTime now)
{
    if (const auto time = ParseTime(text, {"%b %d %Y", "%Y-%m-%d %H:%M"}))
        return time;
    const auto thisYear = LeadingInteger(FormatTime(now, "%Y"));
    for (const int year : {thisYear + 1, thisYear, thisYear - 1}) {
        if (const auto time = ParseTime(std::to_string(year) + " " + text, {"%Y %b %d %H:%M"});
            time && *time < now + 48h)
            return time;
    }
    return std::nullopt;
}

std::optional<FtpEntry> Entry(std::string_view name, uint64_t size, unsigned attributes, std::optional<LocalTime> time)
{
    if (name.empty() || name == "." || name == "..")
        return std::nullopt;
    FtpEntry entry{std::string(name), size, attributes};
    if (time) {
        entry.date = year_month_day(std::chrono::floor<std::chrono::days>(*time));
        entry.time = FormatTime(*time, "%H:%M:%S");
    }
    return entry;
}

/// The words of a line, which can also tell what follows each.
class Words {
public:
    explicit Words(std::string_view line) : line_(line)
    {
        for (auto at = line.find_first_not_of(' '); at != line.npos; at = line.find_first_not_of(' ', at)) {
            words_.push_back(line.substr(at, line.find(' ', at) - at));
            at += words_.back().size();
        }
    }

    size_t Count() const { return words_.size(); }

    std::string_view operator[](size_t index) const { return index < Count() ? words_[index] : ""; }

    /// The line from the start of word `first` to the end of word `last`.
    std::string Between(size_t first, size_t last) const { return {words_[first].begin(), words_[last].end()}; }

    /// What follows a word and one space. Further spaces belong to the name that stands there.
    std::string_view After(size_t index) const
    {
        const std::string_view rest(words_[index].end(), line_.end());
        return rest.substr(rest.empty() ? 0 : 1);
    }

private:
    std::string_view line_;
    std::vector<std::string_view> words_;
};

/// 12-26-26  02:43PM       1234 name
std::optional<FtpEntry> ParseDosLine(const Words& words)
{
    const auto size = WholeNumber(ReplaceAll(words[2], ",", ""));
    const bool directory = words[2] == "<DIR>";
    if (!size && !directory)
        return std::nullopt;
    const auto time =
        ParseTime(words.Between(0, 1), {"%m-%d-%y %I:%M%p", "%m-%d-%Y %I:%M%p", "%m-%d-%y %H:%M", "%m-%d-%Y %H:%M"});
    const auto name = directory ? Trim(words.After(2)) : std::string(words.After(2));
    return Entry(name, size.value_or(0), Attributes(directory, false), time);
}

/// How many words the time has that begins at word `first`: three, two in the ISO form, or none when it is no time.
size_t TimeWords(const Words& words, size_t first)
{
    const auto isClock = [](std::string_view word) { return word.size() <= 5 && Contains(word, ":"); };
    if (std::ranges::count(words[first], '-') == 2 && isClock(words[first + 1]))
        return 2;
    const auto last = words[first + 2];
    const bool isTime = !WholeNumber(words[first]) && WholeNumber(words[first + 1]) && words[first + 1].size() <= 2 &&
                        (isClock(last) || (last.size() == 4 && WholeNumber(last)));
    return isTime ? 3 : 0;
}

/// -rw-r--r--   1 owner  group   1234 Dec 26 14:43 name
std::optional<FtpEntry> ParseUnixLine(const Words& words, LocalTime now)
{
    // The size is found by the time after it, since the group may be missing and an owner's name may have spaces.
    // Where the time is in some unknown form, it is taken to have its usual place.
    size_t sizeAt = 2;
    while (sizeAt < words.Count() && !(WholeNumber(words[sizeAt]) && TimeWords(words, sizeAt + 1) > 0))
        ++sizeAt;
    const bool found = sizeAt < words.Count();
    if (!found)
        sizeAt = 4;
    const auto timeEnd = sizeAt + (found ? TimeWords(words, sizeAt + 1) : 3);
    const auto size = WholeNumber(words[sizeAt]);
    if (!size || timeEnd >= words.Count())
        return std::nullopt;

    const auto mode = words[0];
    auto name = words.After(timeEnd);
    const bool link = mode.starts_with('l');
    if (link)
        name = name.substr(0, name.find(" -> "));
    const auto attributes = Attributes(mode.starts_with('d'), !Contains(mode, "w"));
    return Entry(name, link ? 0 : *size, attributes, ParseUnixTime(words.Between(sizeAt + 1, timeEnd), now));
}

} // namespace

std::optional<FtpEntry> ParseMlsdLine(std::string_view line)
{
    const auto halves = SplitAtFirst(line, " ");
    if (!halves)
        return std::nullopt;
    std::map<std::string, std::string> facts;
    for (const auto& fact : Split(Upper(halves->before), ';')) {
        if (const auto pair = SplitAtFirst(fact, "="))
            facts[pair->before] = pair->after;
    }

    const auto& type = facts["TYPE"];
    if (type == "CDIR" || type == "PDIR")
        return std::nullopt;
    const bool directory = type == "DIR";
    const bool readOnly = facts.contains("PERM") && !Contains(facts["PERM"], directory ? "C" : "W");
    const auto size = Contains(type, "LINK") ? 0 : WholeNumber(facts["SIZE"]).value_or(0);
    return Entry(halves->after, size, Attributes(directory, readOnly),
                 ParseTime(Split(facts["MODIFY"], '.').front(), {"%Y%m%d%H%M%S"}));
}

std::optional<FtpEntry> ParseListLine(std::string_view line, LocalTime now)
{
    const Words words(line);
    return WholeNumber(words[0].substr(0, 1)) ? ParseDosLine(words) : ParseUnixLine(words, now);
}

} // namespace kalvero
