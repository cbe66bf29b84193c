#include "platform/os/xml_table.h"

#include "platform/os/encoding.h"
#include "platform/os/text.h"

#include <pugixml.hpp>

namespace kalvero {

void XmlRow::Put(std::string_view cField, std::string value)
{
    fields_[Upper(cField)] = std::move(value);
}

std::string XmlRow::Text(std::string_view cField) const
{
    const auto field = fields_.find(Upper(cField));
    return field == fields_.end() ? "" : field->second;
}

int XmlRow::Number(std::string_view cField) const
{
    return LeadingInteger(Text(cField));
}

std::vector<XmlRow> XmlRead(const fs::path& cFile)
{
    const auto cXml = DecodeText(TryReadFile(cFile).value_or("")).text;
    pugi::xml_document document;
    if (!document.load_buffer(cXml.data(), cXml.size(), pugi::parse_default, pugi::encoding_utf8))
        return {};

    std::vector<XmlRow> rows;
    for (const auto element : document.document_element().children()) {
        if (!EqualsIgnoringCase(element.name(), "ROW"))
            continue;
        auto& row = rows.emplace_back();
        for (const auto field : element.children())
            row.Put(field.name(), field.text().get());
    }
    return rows;
}

} // namespace kalvero
