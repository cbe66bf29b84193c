#include "mail/mail_rules.h"

#include "mail/path_prefix.h"
#include "mail/sql_storage.h"
#include "platform/net/mime_writing.h"
#include "platform/net/smtp_session.h"
#include "platform/os/log_lines.h"
#include "platform/os/text.h"

#include <fmt/format.h>

namespace kalvero {
namespace {

constexpr std::string_view kReplacedFields[] = {"From", "To", "Cc", "Bcc", "Reply-To"};

MailAccount AccountOf(const RuleMailbox& box, const MailSettings& settings)
{
    return {box.cMailHost, box.cMailUser, box.cMailPass, settings.ini.Mail, settings.timeout};
}

std::string AddressOf(const RuleMailbox& box)
{
    return Contains(box.cMailUser, "@") ? box.cMailUser : box.cMailUser + "@" + box.cMailHost;
}

/// Re-sends the message in the mailbox's name. An answer to it goes to who wrote it.
bool SendForwardMail(const MimeMessage& oMsg, const RulePass& pass, const MailSettings& settings)
{
    const auto cAddr = AddressOf(pass.box);
    const auto sender = oMsg.GetFrom().value_or(MailAddress());
    const MailAddress from{sender.GetString().empty() ? "Automat " + cAddr : "Automat : " + sender.GetString(), cAddr};
    const auto items = std::span(pass.aRule).subspan(1);
    std::vector<MailAddress> to;
    for (const auto& item : items) {
        if (!IsBlank(item))
            to.push_back(MailAddress::Parse(item));
    }

    settings.Log(fmt::format("Mail ze skrzynki {} -> {}", cAddr, fmt::join(items, ", ")));
    return Attempt(fmt::format("Re-sending \"{}\"", oMsg.GetSubject()), [&] {
        const auto fields = AddressField("From", {&from, 1}) + AddressField("To", to) +
                            (sender.IsUsable() ? AddressField("Reply-To", {&sender, 1}) : "");
        SmtpSession smtp(AccountOf(pass.box, settings));
        smtp.LogIn();
        smtp.Send(from, to, [&](const ByteSink& sink) {
            sink(fields);
            oMsg.CopyWithout(kReplacedFields, sink);
        });
    });
}

/// Returns whether the message may be deleted.
bool Act(const MimeMessage& oMsg, const RulePass& pass, const MailSettings& settings, const Clock& clock)
{
    const auto verb = Upper(pass.aRule.front());
    if (verb == "SEND")
        return SendForwardMail(oMsg, pass, settings);
    if (verb == "CRM")
        return WriteSql(oMsg, AddressOf(pass.box), pass.aCrm, Storage::Crm, settings, clock);
    if (verb == "QVO")
        return WriteSql(oMsg, AddressOf(pass.box), pass.aQvo, Storage::Qvo, settings, clock);
    settings.Log("Nie określona reguła akcji wiadomości");
    return false;
}

} // namespace

void ApplyRule(Mailbox& mailbox, const RulePass& pass, const MailSettings& settings, const Clock& clock)
{
    const auto& [cHost, cUser, cPass, cRule] = pass.box;
    const auto count = mailbox.Connect(AccountOf(pass.box, settings));
    if (!count)
        return settings.Log(fmt::format("Brak mozliwosci zalogowania sie na konto {} na {}", cUser, cHost));

    // What a killed pass left in the folder of attachments goes also when no mail has come since.
    if (!pass.aRule.empty() && Upper(pass.aRule.front()) == "QVO" && !pass.aQvo.Path.empty())
        ClearStagingAt(pass.aQvo.Path, settings.cPatch);
    std::vector<MessageId> handled;
    if (*count > 0) {
        settings.Log(fmt::format("Odbiór wiadomosci : {} na koncie {}/{}", *count, cUser, cHost));
        mailbox.ReadMessages(settings.cPatch, [&](const MimeMessage& oMsg, const MessageId& id) {
            if (Act(oMsg, pass, settings, clock))
                handled.push_back(id);
        });
    }
    mailbox.Disconnect(handled);
}

} // namespace kalvero
