// What every table model of the program shows alike: a column's heading, and a number standing right.
#pragma once

#include "platform/ui/qt_text.h"

#include <QVariant>

namespace kalvero {

/// A number stands on the right, a text on the left.
inline QVariant CellAlignment(bool numeric, int role)
{
    const auto alignment = (numeric ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
    return role == Qt::TextAlignmentRole ? QVariant(alignment.toInt()) : QVariant();
}

/// The heading above a column.
inline QVariant ColumnHeading(std::string_view caption, bool numeric, int role)
{
    return role == Qt::DisplayRole ? QVariant(ToQt(caption)) : CellAlignment(numeric, role);
}

} // namespace kalvero
