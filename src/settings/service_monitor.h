// "Monitor serwisu": shows the state of the service, starts and stops it, and opens its settings.
#pragma once

#include "platform/os/clock.h"

class QWidget;

namespace kalvero {

/// Returns when the window has been closed. Without `oParent` it stands on the desktop.
void KonfigServ(QWidget* oParent, Clock& clock);

} // namespace kalvero
