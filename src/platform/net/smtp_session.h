// One SMTP connection, from the greeting to QUIT.
#pragma once

#include "platform/net/mail_account.h"
#include "platform/net/mail_address.h"
#include "platform/net/numbered_reply.h"

#include <map>

namespace kalvero {

/// Throws NetworkError and Refusal. After either, the session is only good for ending.
class SmtpSession {
public:
    /// Connects, and encrypts as the account's transport says.
    explicit SmtpSession(MailAccount account);

    /// Says goodbye. Whether that works changes nothing about what was sent.
    ~SmtpSession();

    /// With the account's login and password. Fails when the server offers no way to.
    void LogIn();

    /// Returns when the server has taken the message for every recipient. When it refuses one, nobody gets it; nor
    /// when `message` throws.
    void Send(const MailAddress& from, std::span<const MailAddress> to, const ByteSource& message);

private:
    void Hello();
    void SendData(const ByteSource& message);
    void AwaitVerdict();
    /// Sends `command` and reads one reply.
    Reply Exchange(std::string_view command);
    /// The same, throwing unless the code is in the hundred of `expected`. `about` is for the reason.
    void Ask(int expected, std::string_view command, std::string_view about);

    MailAccount account_;
    Connection connection_;
    /// The parameters of what the server offers, by keyword. All in upper case.
    std::map<std::string, std::vector<std::string>> extensions_;
    /// Whether the server waits for a command.
    bool ready_ = false;
};

} // namespace kalvero
