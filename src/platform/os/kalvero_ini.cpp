#include "platform/os/kalvero_ini.h"

#include "platform/os/paths.h"
#include "platform/os/section_file.h"
#include "platform/os/site.h"
#include "platform/os/text.h"

#include <fmt/core.h>

namespace kalvero {
namespace {

TlsPolicy TlsPolicyOf(std::string_view word)
{
    if (word.empty() || EqualsIgnoringCase(word, "auto"))
        return TlsPolicy::Auto;
    // A mistyped "require" must not send a password in the clear.
    return EqualsIgnoringCase(word, "off") ? TlsPolicy::Off : TlsPolicy::Require;
}

} // namespace

const std::string& RequiredSetting(const std::string& value, std::string_view key)
{
    if (value.empty())
        throw std::runtime_error(fmt::format("{} is missing under [Mail] in {}", key, kIniFile));
    return value;
}

KalveroIni ReadKalveroIni(const fs::path& cPatch)
{
    const auto file = SectionFile::ReadOrEmpty(FindName(cPatch, kIniFile));
    const auto mountRoot = LastValueOf(file.GetSection("Drives"), "MountRoot").value_or("");
    const auto mailLines = file.GetSection("Mail");
    const auto mail = [&](std::string_view key) { return LastValueOf(mailLines, key).value_or(""); };

    KalveroIni ini{.MountRoot = cPatch / (mountRoot.empty() ? "/mnt" : mountRoot),
                   .Mail{.Tls = TlsPolicyOf(mail("Tls"))},
                   .Defaults{mail("Sender"), mail("Password"), mail("Fallback")}};
    if (const auto port = mail("Pop3Port"); !port.empty())
        ini.Mail.Pop3Port = LeadingInteger(port);
    if (const auto port = mail("SmtpPort"); !port.empty())
        ini.Mail.SmtpPort = LeadingInteger(port);
    if (const auto caFile = mail("CaFile"); !caFile.empty())
        ini.Mail.CaFile = cPatch / caFile;
    return ini;
}

} // namespace kalvero
