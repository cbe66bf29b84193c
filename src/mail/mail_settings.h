// What mail and file automation is told at the start.
#pragma once

#include "config/records.h"
#include "platform/net/mail_account.h"
#include "platform/net/mail_address.h"

namespace kalvero {

struct MailSettings {
    Globals globals;
    int nBufor = 1;
    fs::path cPatch;
    std::vector<HostRecord> oHosts;
    std::vector<Definition> oDefCmd;
    FtpSource aFtp;
    /// The recipients of documents: the hosts that have an address.
    std::vector<MailAddress> aHostMail;
    /// The files of [Action] and of embedded databases, which nobody outside may create.
    std::vector<std::string> configuredNames;
    KalveroIni ini;
    Duration timeout = kNetworkTimeout;

    /// The two flags of cMailSet.
    bool LogsInToSend() const { return globals.cMailSet.starts_with('T'); }
    bool LogsInWithAddress() const { return globals.cMailSet.size() > 1 && globals.cMailSet[1] == 'T'; }

    /// How to log in to the main mailbox.
    MailAccount MainAccount() const;

    /// Appends a line to the site's Kalvero.Log.
    void Log(std::string_view cText) const;
};

} // namespace kalvero
