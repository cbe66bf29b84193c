#include "app/wiring.h"

#include "mail/mail_automation.h"
#include "mail/watched_files.h"

#include <memory>

namespace kalvero {

Jobs BuiltInJobs(const Configuration& config, const fs::path& cPatch, Clock& clock)
{
    const auto mail = std::make_shared<MailAutomation>(clock);
    mail->SetMailSet(config, cPatch, config.aFtp);
    const auto watchedFiles = std::make_shared<WatchedFiles>(cPatch, config.oDefCmd, clock);
    return {
        .SendForward = [watchedFiles](const Jobs::Addresses&, std::stop_token halt) { watchedFiles->Pass(halt); },
        .CheckMail = [mail, cPatch] { mail->CheckMail(cPatch); },
    };
}

} // namespace kalvero
