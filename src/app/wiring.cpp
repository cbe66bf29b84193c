#include "app/wiring.h"

#include "mail/mail_automation.h"

#include <memory>

namespace kalvero {

Jobs BuiltInJobs(const Configuration& config, const fs::path& cPatch, Clock& clock)
{
    const auto mail = std::make_shared<MailAutomation>(clock);
    mail->SetMailSet(config, cPatch, config.aFtp);
    return {
        .SendForward = std::bind_front(&MailAutomation::SendForward, mail),
        .CheckMail = [mail, cPatch] { mail->CheckMail(cPatch); },
        .MoveFiles = std::bind_front(&MailAutomation::MoveFiles, mail),
    };
}

} // namespace kalvero
