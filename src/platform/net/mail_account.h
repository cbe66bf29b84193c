// Which mail server to talk to, how, and as whom. The same for fetching and for sending.
#pragma once

#include "platform/net/connection.h"
#include "platform/os/kalvero_ini.h"

namespace kalvero {

struct MailAccount {
    std::string cServer;
    std::string cLogin;
    std::string cPassword;
    MailTransport transport;
    Duration timeout = kNetworkTimeout;
};

/// The account of the address user@server. The login is the user or, with `lFullLogin`, the whole address.
/// An address without "@" is all server.
MailAccount AccountOf(const std::string& cMail, bool lFullLogin, const std::string& cPass,
                      const MailTransport& transport, Duration timeout);

/// Whether to start TLS. Throws Refusal when it is required and not offered.
bool ShouldEncrypt(TlsPolicy policy, bool offered);

} // namespace kalvero
