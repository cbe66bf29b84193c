// The main loop of the GUI thread, and the commands that it runs.
#pragma once

#include "desktop/desktop.h"

namespace kalvero {

/// Runs passes until nMainEvent is the close event. An error in a pass is shown, and the loop goes on.
void RunMainLoop(const Desktop& desktop);

/// Waits for an event for at most `timeout`, then runs the pending command and looks for StopMon.Cmd.
void MainLoopPass(const Desktop& desktop, Duration timeout);

/// Runs the command in xCmd, and clears it. A code that has no command does nothing.
void CheckCmd(const Desktop& desktop);

/// Exit from the program: ends the main loop after this pass.
void WyjscieZProgramu(PublicVariables& publics);

} // namespace kalvero
