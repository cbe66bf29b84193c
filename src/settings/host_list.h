// "Lokalizacje serwerów": edits the hosts of Kalvero.Cfg, to which the service mails its documents.
#pragma once

#include "platform/os/clock.h"

class QWidget;

namespace kalvero {

/// Stops the service and shows the list. Closing it saves the hosts, sorted, and starts the service.
/// Without `oParent` the window stands on the desktop.
void ServLokalizacje(QWidget* oParent, Clock& clock);

} // namespace kalvero
