// The pickup from the FTP directory. A file appears in the service root only when it has passed its check, and is
// deleted on the server only when it is on the disk; after any failure it is met again in the next pass.
#pragma once

#include "mail/mail_settings.h"

namespace kalvero {

void PickUpFtp(const MailSettings& settings, const fs::path& cPatch, Clock& clock);

} // namespace kalvero
