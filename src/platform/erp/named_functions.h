// Functions that the program and the ERP libraries call by name, without knowing who has them.
#pragma once

#include "platform/os/text.h"

#include <any>
#include <functional>
#include <map>
#include <stdexcept>

namespace kalvero {

/// The letter case of a name does not count.
class NamedFunctions {
public:
    struct Entry {
        Entry(std::string_view cName, auto callable) : name(cName), function(std::function(std::move(callable))) {}

        std::string name;
        std::any function;
    };

    NamedFunctions(std::initializer_list<Entry> entries = {})
    {
        for (const auto& [name, function] : entries)
            functions_.emplace(Upper(name), function);
    }

    /// Throws when there is none of that name and signature.
    template <typename Signature>
    const std::function<Signature>& Find(std::string_view cName) const
    {
        const auto entry = functions_.find(Upper(cName));
        if (entry == functions_.end() || entry->second.type() != typeid(std::function<Signature>))
            throw std::invalid_argument("there is no function " + std::string(cName) + " with such parameters");
        return std::any_cast<const std::function<Signature>&>(entry->second);
    }

private:
    std::map<std::string, std::any> functions_;
};

} // namespace kalvero
