// Between the program's texts and Qt's.
#pragma once

#include "platform/os/encoding.h"

#include <QString>

namespace kalvero {

/// Every text reaches the screen through this, and so through Txt.
inline QString ToQt(std::string_view text)
{
    return QString::fromStdString(Txt(text));
}

} // namespace kalvero
