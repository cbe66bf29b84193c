// Sends a new mail, through the server that the sender's address names. Any thread may, at any time.
#pragma once

#include "platform/net/mail_account.h"
#include "platform/net/mail_address.h"

#include <vector>

namespace kalvero {

struct MailToSend {
    std::vector<MailAddress> xTo;
    std::string cSubject;
    /// "#13" stands for a line break.
    std::string cBody;
    std::vector<fs::path> aAttach;
    /// user@server. When it is blank, the default sender of Kalvero.Ini logs in with its own password.
    std::string cFrom;
    /// Whether to log in, with which password, and whether with the whole address in place of the user.
    bool lAuth = false;
    std::string cPass;
    bool lFullLogin = false;
};

/// Returns whether the server took the mail for every recipient. When it did not, the default log says why.
bool SendMailWww(MailToSend mail, const KalveroIni& ini, Duration timeout = kNetworkTimeout);

} // namespace kalvero
