// Draws the icons. They are shapes, and so are sharp at any size.
#pragma once

#include "platform/ui/icon.h"

#include <QIcon>

namespace kalvero {

QIcon PictureOf(Icon icon);

} // namespace kalvero
