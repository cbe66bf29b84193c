// Collects the texts and attachments of a message that is to be stored in a database.
#pragma once

#include "mail/mail_settings.h"
#include "platform/net/mime_message.h"

namespace kalvero {

/// Points into the message that it was made from.
struct MailBody {
    /// In UTF-8, with CR LF after each part.
    std::string cPlain;
    std::string cHtml;
    /// The parts that have a file name.
    std::vector<const MimePart*> aFiles;
    /// A record of every part, with the content of those that are no attachment, unconverted.
    std::string cRaw;

    /// The file names, with "; " between them.
    std::string Names() const;
};

/// Logs each part that is neither one of those texts nor an attachment.
MailBody ReadBody(const std::vector<MimePart>& aContent, const MailSettings& settings);

} // namespace kalvero
