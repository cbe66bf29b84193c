// Mails files, one to a mail. A file is erased once its mail was accepted, and otherwise stays for the next pass.
#pragma once

#include "mail/mail_settings.h"

namespace kalvero {

/// The XML and zip files of `directory`, to every host that has an address.
void SendDocuments(const fs::path& directory, const MailSettings& settings, const Clock& clock);

/// The *.Mail files of `directory`, to `aMailTo` or, when that is empty, to the fallback recipient.
void SendMailFiles(const fs::path& directory, const std::vector<std::string>& aMailTo, const MailSettings& settings,
                   const Clock& clock);

} // namespace kalvero
