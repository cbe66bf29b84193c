#include "mail/send_mail.h"

#include "platform/net/outgoing_message.h"
#include "platform/net/smtp_session.h"
#include "platform/os/encoding.h"
#include "platform/os/log_lines.h"
#include "platform/os/text.h"

#include <fmt/core.h>

namespace kalvero {
namespace {

/// Puts the default sender into a mail that has none.
MailAddress SettleSender(MailToSend& mail, const MailDefaults& defaults)
{
    if (!IsBlank(mail.cFrom))
        return {"Serwer pocztowy " + mail.cFrom, mail.cFrom};
    mail.cFrom = RequiredSetting(defaults.Sender, "Mail", "Sender");
    mail.cPass = RequiredSetting(defaults.Password, "Mail", "Password");
    mail.lAuth = true;
    return {"Serwer pocztowy", mail.cFrom};
}

} // namespace

bool SendMailWww(MailToSend mail, const KalveroIni& ini, Duration timeout)
{
    return Attempt(fmt::format("Sending \"{}\"", OneLine(mail.cSubject)), [&] {
        const auto from = SettleSender(mail, ini.Defaults);
        OutgoingMessage message(from, mail.xTo, mail.cSubject, ReplaceAll(mail.cBody, "#13", "\r\n"));
        for (const auto& path : mail.aAttach)
            message.AttachFile(path);

        SmtpSession smtp(AccountOf(mail.cFrom, mail.lFullLogin, mail.cPass, ini.Mail, timeout));
        if (mail.lAuth)
            smtp.LogIn();
        smtp.Send(from, mail.xTo, [&](const ByteSink& sink) { message.WriteTo(sink); });
    });
}

} // namespace kalvero
