// Hands a watched file to DbUtil.Exe, the ERP system's command utility, which is expected to take it out of the root.
#pragma once

#include "mail/mail_settings.h"

namespace kalvero {

/// Runs the command of `definition` for `cFile`, and waits for as long as the utility holds DbUtil.Run. A stop does
/// not cut that short: the next file would be handed to a second utility beside the first.
void RunUtility(const Definition& definition, const fs::path& cFile, const MailSettings& settings, Clock& clock);

} // namespace kalvero
