// "Ustawienia serwisu": edits the directory of outgoing documents and the watched-file definitions of Kalvero.Cfg.
#pragma once

#include "platform/os/clock.h"

class QWidget;

namespace kalvero {

/// Returns when the dialog has been closed. It has then saved and restarted the service, or changed nothing.
void UstawieniaServ(QWidget* oParent, Clock& clock);

} // namespace kalvero
