#include "platform/db/comparison.h"

#include "platform/os/encoding.h"

#include <array>
#include <optional>

namespace kalvero {
namespace {

// The letters of cp1250. A table of our own, because a locale's can change with the next system update.
constexpr std::u32string_view kCapitals = U"AÁÂĂÄĄBCÇČĆDĎĐEÉËĚĘFGHIÍÎJKLĹĽŁMNŇŃOÔÖŐÓPQRŔŘSŞŠŚTŢŤUÚŮÜŰVWXYÝZŽŹŻ";
constexpr std::u32string_view kSmall = U"aáâăäąbcçčćdďđeéëěęfghiíîjklĺľłmnňńoôöőópqrŕřsşšśtţťuúůüűvwxyýzžźż";
static_assert(kCapitals.size() == kSmall.size());

constexpr char32_t kTableSize = 0x180;

/// Signs and digits come first, then the alphabet, and then all other scripts.
constexpr auto kRanks = [] {
    std::array<int, kTableSize> ranks{};
    for (char32_t character = 0; character < kTableSize; ++character)
        ranks[character] = static_cast<int>(character) - static_cast<int>(kTableSize);
    for (size_t place = 0; place < kCapitals.size(); ++place)
        ranks[kCapitals[place]] = ranks[kSmall[place]] = static_cast<int>(place);
    return ranks;
}();

int TakeRank(std::string_view& text)
{
    const auto character = TakeCharacter(text);
    return character < kTableSize ? kRanks[character] : static_cast<int>(character);
}

std::string_view WithoutTrailingBlanks(std::string_view text)
{
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

/// `set` is what stands between the brackets.
bool IsInSet(int rank, std::string_view set)
{
    const bool negated = set.starts_with('^');
    set.remove_prefix(negated ? 1 : 0);
    while (!set.empty()) {
        const int first = TakeRank(set);
        const bool range = set.size() > 1 && set.starts_with('-');
        set.remove_prefix(range ? 1 : 0);
        if (const int last = range ? TakeRank(set) : first; first <= rank && rank <= last)
            return !negated;
    }
    return negated;
}

/// Takes one character off `text`, and what stands for one off `pattern`. Returns whether they agree.
bool TakeMatch(std::string_view& text, std::string_view& pattern)
{
    const int rank = TakeRank(text);
    if (!pattern.starts_with('[')) {
        const bool any = pattern.starts_with('_');
        return TakeRank(pattern) == rank || any;
    }
    const auto close = pattern.find(']');
    if (close == pattern.npos)
        return false;
    const auto set = pattern.substr(1, close - 1);
    pattern.remove_prefix(close + 1);
    return IsInSet(rank, set);
}

} // namespace

int CompareText(std::string_view a, std::string_view b)
{
    a = WithoutTrailingBlanks(a);
    b = WithoutTrailingBlanks(b);
    while (!a.empty() && !b.empty()) {
        if (const int difference = TakeRank(a) - TakeRank(b); difference != 0)
            return difference;
    }
    return !a.empty() - !b.empty();
}

bool IsLike(std::string_view text, std::string_view pattern)
{
    // Where to go on from when the last "%" has to swallow one more character.
    std::optional<std::string_view> patternAfterAny;
    std::string_view textAfterAny;

    const auto blanks = text.size() - WithoutTrailingBlanks(text).size();
    for (;;) {
        if (pattern.starts_with('%')) {
            pattern.remove_prefix(1);
            patternAfterAny = pattern;
            textAfterAny = text;
        } else if (pattern.empty() && text.size() <= blanks) {
            return true;
        } else if (pattern.empty() || text.empty() || !TakeMatch(text, pattern)) {
            if (!patternAfterAny || textAfterAny.empty())
                return false;
            TakeCharacter(textAfterAny);
            text = textAfterAny;
            pattern = *patternAfterAny;
        }
    }
}

} // namespace kalvero
