#include "app/service_wiring.h"

#include "mail/mail_automation.h"
#include "platform/erp/built_in_print.h"
#include "service/print_loops.h"

#include <memory>

namespace kalvero {

Jobs BuiltInJobs(const Configuration& config, const fs::path& cPatch, PublicVariables& publics, Clock& clock)
{
    const auto mail = std::make_shared<MailAutomation>(clock);
    mail->SetMailSet(config, cPatch, config.aFtp);
    const auto checkMailRule = [mail, &config](const RuleMailbox& box, const Rule& rule) {
        mail->CheckMailRule(box, rule, config.aCrm, config.aQvo);
    };
    const auto printing = std::make_shared<BuiltInPrint>(ReadKalveroIni(cPatch).Printers);
    return {
        .SendForward = std::bind_front(&MailAutomation::SendForward, mail),
        .CheckMail = [mail, cPatch] { mail->CheckMail(cPatch); },
        .CheckMailRule = checkMailRule,
        .MoveFiles = std::bind_front(&MailAutomation::MoveFiles, mail),
        .PrintReceipts = ReceiptWork(printing, cPatch, publics, config),
        .PrintLabels = PrintServerWork(printing, cPatch, publics, config),
    };
}

} // namespace kalvero
