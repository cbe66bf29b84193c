// Gives received files names that no other file has.
#pragma once

#include "platform/os/outside_names.h"

#include <unordered_map>

namespace kalvero {

/// The names of one directory during one pass. Each search goes on where the last one for that name ended, so a
/// thousand files of one name cost no more than a thousand of different names.
class FreeNames : public TakenNames {
public:
    using TakenNames::TakenNames;

    /// The first free one of a_1.xml, a_2.xml and so on for a.xml. A name without a dot comes back as it is,
    /// unless it is the program's own.
    std::string GetNewFile(const std::string& cName);

    /// The first free one of Spam00000001.Spm and so on.
    std::string GetNameSpam();

private:
    /// How many numbers are known to be taken, by name in upper case.
    std::unordered_map<std::string, size_t> takenNumbers_;
    size_t takenSpamNumbers_ = 0;
};

} // namespace kalvero
