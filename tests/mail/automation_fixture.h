// A site whose passes a test runs by hand.
#pragma once

#include "mail/mail_automation.h"
#include "platform/os/paths.h"
#include "support/clocks.h"
#include "support/site_fixture.h"

#include <fcntl.h>

namespace kalvero {

class AutomationTest : public SiteTest {
protected:
    /// Starts over with `config`, as a restarted service would, and with an empty log.
    MailAutomation& Restart()
    {
        mail.emplace(clock).SetMailSet(config, root);
        Erase(root / kServiceLog);
        return *mail;
    }

    std::string InRoot(std::string_view name) const { return root / name; }

    /// While it lives, the file is open as in a program that has not finished writing it.
    File Writing(std::string_view name) const { return {root / name, O_WRONLY | O_APPEND}; }

    FakeClock clock;
    Configuration config;
    std::optional<MailAutomation> mail;
};

} // namespace kalvero
