// What mail and file automation is told at the start.
#pragma once

#include "config/records.h"
#include "platform/net/pop3_session.h"

namespace kalvero {

/// A recipient of document mails.
struct HostMail {
    std::string Host;
    std::string Mail;

    bool operator==(const HostMail&) const = default;
};

struct MailSettings {
    Globals globals;
    int nBufor = 1;
    fs::path cPatch;
    std::vector<HostRecord> oHosts;
    std::vector<Definition> oDefCmd;
    FtpSource aFtp;
    std::vector<HostMail> aHostMail;
    /// The files of [Action], which nobody outside may create.
    std::vector<std::string> signalFiles;
    MailTransport transport;
    Duration timeout = kNetworkTimeout;

    /// How to log in to the main mailbox.
    MailAccount MainAccount() const;
};

} // namespace kalvero
