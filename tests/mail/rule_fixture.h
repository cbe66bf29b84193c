// A rule mailbox on a real server, and a real server for what its rule sends.
#pragma once

#include "automation_fixture.h"
#include "support/mails.h"
#include "support/real_servers.h"
#include "support/scripted_servers.h"

#include <fmt/core.h>

namespace kalvero {

class RuleTest : public AutomationTest {
protected:
    RuleTest() { UsePop3(mailbox.Port()); }

    void UsePop3(int port) const
    {
        Write(kIniFile, fmt::format("[Mail]\nPop3Port = {}\nSmtpPort = {}\nSender = robot@localhost\nPassword = {}\n",
                                    port, smtp.Port(), kPassword));
    }

    /// One pass, with a log of its own.
    void Apply(const Lines& aRule, Duration timeout = kNetworkTimeout)
    {
        Erase(root / kServiceLog);
        mail.emplace(clock, timeout).SetMailSet(config, root);
        mail->CheckMailRule(box, {"rule", aRule}, config.aCrm, config.aQvo);
    }

    Dovecot mailbox;
    const SmtpServer smtp;
    RuleMailbox box{"localhost", "orders", kPassword, "rule"};
};

} // namespace kalvero
