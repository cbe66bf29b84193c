#include "mail/mail_settings.h"

#include "platform/os/log_lines.h"
#include "platform/os/site.h"

namespace kalvero {

MailAccount MailSettings::MainAccount() const
{
    return AccountOf(globals.cMail, LogsInWithAddress(), globals.cPass, ini.Mail, timeout);
}

void MailSettings::Log(std::string_view cText) const
{
    SaveLogSys(cText, cPatch / kServiceLog);
}

} // namespace kalvero
