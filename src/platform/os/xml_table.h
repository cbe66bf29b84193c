// A table stored as XML: <TABLE><ROW><Field>value</Field>...</ROW>...</TABLE>
#pragma once

#include "platform/os/file.h"

#include <map>
#include <vector>

namespace kalvero {

/// Field names ignore letter case. A field that the row lacks is empty, or 0.
class XmlRow {
public:
    void Put(std::string_view cField, std::string value);
    std::string Text(std::string_view cField) const;
    int Number(std::string_view cField) const;

private:
    std::map<std::string, std::string> fields_;
};

/// The rows of `cFile`: none when it cannot be read or is not well-formed.
std::vector<XmlRow> XmlRead(const fs::path& cFile);

} // namespace kalvero
