// The pickup from the main mailbox. A message's documents go to the service root, and a message without any is
// summarised in SPAM. It is deleted only when that is on the disk; after any failure it is met again in the next pass.
#pragma once

#include "mail/mail_settings.h"
#include "mail/mailbox.h"

namespace kalvero {

void PickUpMail(Mailbox& mailbox, const MailSettings& settings, const fs::path& cPatch);

} // namespace kalvero
