// Stores a received message in a database: as a request in CrmMsg, or with its attachments in CrmMail and CrmZal.
#pragma once

#include "mail/mail_settings.h"
#include "platform/net/mime_message.h"

namespace kalvero {

enum class Storage { Crm, Qvo };

/// Stores all of the message or nothing, and logs why not. Returns whether it may be deleted from the mailbox `cAddr`.
bool WriteSql(const MimeMessage& oMsg, const std::string& cAddr, const Database& aDb, Storage cVerb,
              const MailSettings& settings, const Clock& clock);

} // namespace kalvero
