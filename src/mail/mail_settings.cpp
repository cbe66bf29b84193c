#include "mail/mail_settings.h"

#include "platform/os/text.h"

namespace kalvero {

MailAccount MailSettings::MainAccount() const
{
    const auto [user, server] = SplitAtFirst(globals.cMail, "@").value_or(Halves{"", globals.cMail});
    const bool lFullLogin = globals.cMailSet.size() > 1 && globals.cMailSet[1] == 'T';
    return {server, lFullLogin ? globals.cMail : user, globals.cPass, transport, timeout};
}

} // namespace kalvero
