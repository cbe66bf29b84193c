#include "platform/ui/column_layout.h"

#include "platform/os/text.h"

#include <fmt/core.h>

namespace kalvero {

ColumnLayout DefaultLayout(const BrowseColumns& columns, int unit)
{
    ColumnLayout layout;
    for (const auto& column : columns)
        layout.push_back({layout.size(), column.nWidth * unit, !column.hidden});
    return layout;
}

std::string LayoutText(const ColumnLayout& layout, const BrowseColumns& columns)
{
    std::string text;
    for (const auto& [column, width, shown] : layout)
        text += fmt::format("{}\t{}\t{:d}\n", columns[column].xCaption, width, shown);
    return text;
}

ColumnLayout ParseLayout(std::string_view text, const BrowseColumns& columns, int unit)
{
    auto unnamed = DefaultLayout(columns, unit);
    ColumnLayout layout;
    for (const auto& line : SplitLines(text)) {
        const auto items = Split(line, '\t');
        const auto named = std::ranges::find_if(unnamed, [&](const ColumnPlace& place) {
            return items.size() == 3 && items[0] == columns[place.column].xCaption;
        });
        if (named == unnamed.end())
            continue;
        layout.push_back({named->column, std::max(unit, LeadingInteger(items[1])), items[2] == "1"});
        unnamed.erase(named);
    }
    layout.insert(layout.end(), unnamed.begin(), unnamed.end());
    return layout;
}

} // namespace kalvero
