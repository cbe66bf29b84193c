// The login, which stands before everything that the desktop program does.
#pragma once

#include "platform/erp/session.h"

namespace kalvero {

enum class LoginMode {
    /// In a dialog, until it works or is cancelled.
    Ask,
    /// Once, with what was given. A failure is logged, printed and shown.
    Given,
    /// The same without showing, for nobody would close the message.
    Unattended,
};

/// Returns the exit code of `start`. Without a login that is not called, and the exit code is a failure.
int StdMain(const std::function<int(Session&)>& start, const Credentials& given, LoginMode mode, const Clock& clock);

} // namespace kalvero
