// The pass over a rule mailbox, whose rule says what becomes of every message: SEND, CRM or QVO.
#pragma once

#include "mail/mail_settings.h"
#include "mail/mailbox.h"

namespace kalvero {

struct RulePass {
    const RuleMailbox& box;
    /// The verb, then its arguments.
    const std::vector<std::string>& aRule;
    const Database& aCrm;
    const Database& aQvo;
};

/// Deletes the messages for which the rule has worked. The others come again in the next pass.
void ApplyRule(Mailbox& mailbox, const RulePass& pass, const MailSettings& settings, const Clock& clock);

} // namespace kalvero
