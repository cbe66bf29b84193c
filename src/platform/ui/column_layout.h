// The columns of a list, and how a user has arranged them.
#pragma once

#include "platform/ui/icon.h"

#include <functional>
#include <string>
#include <vector>

namespace kalvero {

struct BrowseColumn {
    /// Tells it from the other columns of its list.
    std::string xCaption;
    /// One unit has room for two digits.
    int nWidth = 0;
    /// The text of the row with that number. A column has this, or a picture.
    std::function<std::string(size_t recNo)> bValue;
    std::function<Icon(size_t recNo)> dataLink;
    /// Aligned to the right.
    bool numeric = false;
    /// Until the user asks for it.
    bool hidden = false;
};

using BrowseColumns = std::vector<BrowseColumn>;

struct ColumnPlace {
    /// An index into the columns.
    size_t column;
    /// In pixels.
    int width;
    bool shown;

    bool operator==(const ColumnPlace&) const = default;
};

/// Every column once, from left to right.
using ColumnLayout = std::vector<ColumnPlace>;

/// `unit` is the pixels of one unit of nWidth.
ColumnLayout DefaultLayout(const BrowseColumns& columns, int unit);

/// For a user variable. It goes by captions, because a list does not have the same columns on every station.
std::string LayoutText(const ColumnLayout& layout, const BrowseColumns& columns);

/// Of any text. The columns that it does not name follow, as they are by default.
ColumnLayout ParseLayout(std::string_view text, const BrowseColumns& columns, int unit);

} // namespace kalvero
