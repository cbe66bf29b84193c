#include "platform/os/kalvero_ini.h"

#include "platform/os/paths.h"
#include "platform/os/section_file.h"
#include "platform/os/site.h"
#include "platform/os/text.h"

namespace kalvero {
namespace {

TlsPolicy TlsPolicyOf(std::string_view word)
{
    if (word.empty() || EqualsIgnoringCase(word, "auto"))
        return TlsPolicy::Auto;
    // A mistyped "require" must not send a password in the clear.
    return EqualsIgnoringCase(word, "off") ? TlsPolicy::Off : TlsPolicy::Require;
}

MailTransport ReadMailTransport(std::span<const std::string> lines, const fs::path& cPatch)
{
    const auto valueOf = [&](std::string_view key) { return LastValueOf(lines, key).value_or(""); };
    MailTransport mail{.Tls = TlsPolicyOf(valueOf("Tls"))};
    if (const auto port = valueOf("Pop3Port"); !port.empty())
        mail.Pop3Port = LeadingInteger(port);
    if (const auto caFile = valueOf("CaFile"); !caFile.empty())
        mail.CaFile = cPatch / caFile;
    return mail;
}

} // namespace

KalveroIni ReadKalveroIni(const fs::path& cPatch)
{
    const auto file = SectionFile::ReadOrEmpty(FindName(cPatch, kIniFile));
    const auto mountRoot = LastValueOf(file.GetSection("Drives"), "MountRoot").value_or("");
    return {.MountRoot = cPatch / (mountRoot.empty() ? "/mnt" : mountRoot),
            .Mail = ReadMailTransport(file.GetSection("Mail"), cPatch)};
}

} // namespace kalvero
