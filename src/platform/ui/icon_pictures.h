// Draws the icons. They are shapes, and so are sharp at any size.
#pragma once

#include "platform/ui/icon.h"

#include <QIcon>

#include <string_view>

namespace kalvero {

QIcon PictureOf(Icon icon);

/// What a picture in a list says, for those who cannot see it. Empty for one that says nothing.
std::string_view Meaning(Icon icon);

} // namespace kalvero
