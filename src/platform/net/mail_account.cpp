#include "platform/net/mail_account.h"

#include "platform/os/text.h"

namespace kalvero {

MailAccount AccountOf(const std::string& cMail, bool lFullLogin, const std::string& cPass,
                      const MailTransport& transport, Duration timeout)
{
    const auto [user, server] = SplitAtFirst(cMail, "@").value_or(Halves{"", cMail});
    return {server, lFullLogin ? cMail : user, cPass, transport, timeout};
}

bool ShouldEncrypt(TlsPolicy policy, bool offered)
{
    if (policy == TlsPolicy::Require && !offered)
        throw Refusal("TLS is required, and the server does not offer it");
    return policy != TlsPolicy::Off && offered;
}

} // namespace kalvero
