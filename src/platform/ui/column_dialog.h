// The dialog in which a user chooses the columns of a list, and their order.
#pragma once

#include "platform/ui/column_layout.h"

#include <optional>

class QWidget;

namespace kalvero {

/// Nothing when it was cancelled.
std::optional<ColumnLayout> EditLayout(QWidget* oDlg, const BrowseColumns& columns, const ColumnLayout& current,
                                       const ColumnLayout& defaults);

} // namespace kalvero
