// Moves the files that are done with from the service root to its archive folders. One that cannot be moved stays for
// the next pass.
#pragma once

#include "mail/mail_settings.h"

namespace kalvero {

/// *.Sav to SAVED and *.Err to ERROR. The folders are not created.
void MoveToArchives(const MailSettings& settings);

} // namespace kalvero
