// User variables: the settings of one ERP user, as texts under keys.
#pragma once

#include "platform/os/file.h"

#include <map>

namespace kalvero {

/// They lie in one file of ConfigDirectory, which is read each time. Any thread or process may use it.
class UserVariables {
public:
    using Values = std::map<std::string, std::string>;

    /// The letter case of the name does not count.
    explicit UserVariables(std::string_view xUser);

    /// Empty for a key that was never stored.
    std::string operator()(const std::string& cKey) const;

    void operator()(const std::string& cKey, std::string cValue) { Store({{cKey, std::move(cValue)}}); }

    /// Stores all of them, or throws and stores none.
    void Store(const Values& values);

private:
    fs::path file_;
};

} // namespace kalvero
