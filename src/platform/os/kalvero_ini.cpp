#include "platform/os/kalvero_ini.h"

#include "platform/os/paths.h"
#include "platform/os/section_file.h"
#include "platform/os/site.h"
#include "platform/os/text.h"

#include <fmt/core.h>

namespace kalvero {
namespace {

void Assign(auto& setting, const std::string& text)
{
    setting = text;
}

void Assign(int& setting, const std::string& text)
{
    setting = LeadingInteger(text);
}

void Assign(bool& setting, const std::string& word)
{
    setting = EqualsIgnoringCase(word, "Tak");
}

void Assign(TlsPolicy& setting, const std::string& word)
{
    // A mistyped "require" must not send a password in the clear.
    setting = EqualsIgnoringCase(word, "auto")  ? TlsPolicy::Auto
              : EqualsIgnoringCase(word, "off") ? TlsPolicy::Off
                                                : TlsPolicy::Require;
}

KalveroIni SettingsIn(const SectionFile& file, const fs::path& cPatch)
{
    KalveroIni ini{.MountRoot = "/mnt"};
    const auto read = [&](std::string_view section, std::string_view key, auto& setting) {
        if (const auto value = LastValueOf(file.GetSection(section), key); value && !value->empty())
            Assign(setting, *value);
    };

    read("Drives", "MountRoot", ini.MountRoot);
    read("Mail", "Pop3Port", ini.Mail.Pop3Port);
    read("Mail", "SmtpPort", ini.Mail.SmtpPort);
    read("Mail", "Tls", ini.Mail.Tls);
    read("Mail", "CaFile", ini.Mail.CaFile);
    read("Mail", "Timeout", ini.Mail.Timeout);
    read("Mail", "Sender", ini.Defaults.Sender);
    read("Mail", "Password", ini.Defaults.Password);
    read("Mail", "Fallback", ini.Defaults.Fallback);
    read("Database", "Host", ini.Database.Host);
    read("Database", "Port", ini.Database.Port);
    read("Database", "Baza", ini.Database.Baza);
    read("Printers", "Receipts", ini.Printers.Receipts);
    read("Printers", "Labels", ini.Printers.Labels);
    read("Printers", "Spool", ini.Printers.Spool);
    read("Production", "Typ", ini.Production.Typ);
    read("Production", "Part", ini.Production.Part);
    read("Production", "MonP", ini.Production.MonP);
    read("Production", "MonZ", ini.Production.MonZ);
    read("Edition", "TaxNumber", ini.TaxNumber);

    ini.MountRoot = cPatch / ini.MountRoot;
    if (!ini.Mail.CaFile.empty())
        ini.Mail.CaFile = cPatch / ini.Mail.CaFile;
    return ini;
}

} // namespace

const std::string& RequiredSetting(const std::string& value, std::string_view section, std::string_view key)
{
    if (value.empty())
        throw std::runtime_error(fmt::format("{} is missing under [{}] in {}", key, section, kIniFile));
    return value;
}

KalveroIni ReadKalveroIni(const fs::path& cPatch)
{
    return SettingsIn(SectionFile::ReadOrEmpty(FindName(cPatch, kIniFile)), cPatch);
}

KalveroIni ReadKalveroIni(const fs::path& cPatch, const fs::path& cFile)
{
    return SettingsIn(SectionFile::Parse(ReadFile(cFile)), cPatch);
}

} // namespace kalvero
