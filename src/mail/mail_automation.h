// The state of mail and file automation, and its passes. Any thread may call it.
#pragma once

#include "mail/mail_settings.h"
#include "mail/mailbox.h"
#include "mail/watched_files.h"

#include <atomic>
#include <map>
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

    /// Applies its rule to each message of a rule mailbox. Only one thread may call it.
    void CheckMailRule(const RuleMailbox& box, const Rule& rule, const Database& aCrm, const Database& aQvo);

    /// Mails the documents of the document directory, acts on the watched files, and mails the directory's *.Mail
    /// files to `aMailTo`. Does nothing while another such pass runs.
    void SendForward(const std::vector<std::string>& aMailTo = {}, std::stop_token halt = {});

    /// Archives and unpacks the files of the service root and, with `lMail`, mails its *.Mail files to `aMailTo`.
    /// Does nothing while another such pass runs.
    void MoveFiles(bool lMail = false, const std::vector<std::string>& aMailTo = {});

private:
    Clock& clock_;
    mutable std::mutex settingsMutex_;
    MailSettings settings_;
    std::atomic<bool> lMailBusy_ = false;
    std::atomic<bool> lForwardBusy_ = false;
    std::atomic<bool> lMoveFilesBusy_ = false;

    // Used only by the pass that has set lMailBusy_.
    Mailbox mainMailbox_;
    std::set<std::string> ftpSuspects_;

    /// By server and login.
    std::map<std::pair<std::string, std::string>, Mailbox> ruleMailboxes_;

    // Used only by the pass that has set lForwardBusy_.
    WatchedFiles watchedFiles_{clock_};
};

} // namespace kalvero
