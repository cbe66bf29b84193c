// Starting and stopping the service from a dialog, which stays alive meanwhile: a start waits for a stop to finish.
// A request that fails is in the service's log, and shows in the state.
#pragma once

#include "platform/os/clock.h"

#include <optional>

class QWidget;

namespace kalvero {

/// `cCmd` is "START" or "STOP". A wait window keeps the user from `oDlg` meanwhile, so that no second request or
/// save can run beside this one.
void AskService(QWidget* oDlg, std::string_view cCmd, Clock& clock);

/// Stops the service, runs `edit`, and starts the service, also when `edit` throws or it did not run before.
void WithServiceStopped(QWidget* oDlg, Clock& clock, const std::function<void()>& edit);

/// Runs `write`. When that throws, logs it and returns the text to show.
std::optional<std::string> FailureOfSave(const std::function<void()>& write);

} // namespace kalvero
