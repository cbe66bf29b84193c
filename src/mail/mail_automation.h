// The state of mail and file automation, and its passes. Any thread may call it.
#pragma once

#include "mail/mail_settings.h"
#include "mail/mailbox.h"

#include <atomic>
#include <mutex>

namespace kalvero {

class MailAutomation {
public:
    explicit MailAutomation(Clock& clock, Duration timeout = kNetworkTimeout);

    /// Takes the settings of the site in `cPatch`, and logs its hosts. Without `aFtp` the FTP settings stay as they
    /// were. The hosts with an address are added to the earlier recipients.
    void SetMailSet(const Configuration& config, const fs::path& cPatch, const std::optional<FtpSource>& aFtp = {});

    MailSettings Settings() const;

    /// Picks up documents into `cPatch`: from the main mailbox, then from the FTP directory. Does nothing while
    /// another such pass runs.
    void CheckMail(const fs::path& cPatch);

    /// Mail check: reads the configuration of the service root again, all but that of FTP, and picks up once.
    void KontrolaPoczty(const fs::path& cPatch);

private:
    Clock& clock_;
    mutable std::mutex settingsMutex_;
    MailSettings settings_;
    std::atomic<bool> lMailBusy_ = false;

    // Used only by the pass that has set lMailBusy_.
    Mailbox mainMailbox_;
    std::set<std::string> ftpSuspects_;
    bool firstPass_ = true;
};

} // namespace kalvero
