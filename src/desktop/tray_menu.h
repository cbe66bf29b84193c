// The menu of the tray icon. It is built anew for each click, from the public variables as they are then.
#pragma once

#include "platform/erp/public_variables.h"
#include "platform/os/user_variables.h"
#include "platform/ui/menu.h"

namespace kalvero {

/// Most entries only put a code into xCmd, for CheckCmd.
Menu TrayMenu(PublicVariables& publics, UserVariables& UserVar, Clock& clock);

/// Pops it up beside the pointer.
void MenuTrayIco(Point aPos, PublicVariables& publics, UserVariables& UserVar, Clock& clock);

} // namespace kalvero
