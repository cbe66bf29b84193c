// The pickup from the FTP directory. A file appears in the service root only when it has passed its check, and is
// deleted on the server only when it is on the disk; after any failure it is met again in the next pass.
#pragma once

#include "mail/mail_settings.h"

#include <set>

namespace kalvero {

/// `suspects` is kept from pass to pass: the files at which the connection was lost. They are fetched last, so that
/// they cannot block the others.
void PickUpFtp(const MailSettings& settings, const fs::path& cPatch, Clock& clock, std::set<std::string>& suspects);

} // namespace kalvero
