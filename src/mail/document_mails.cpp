#include "mail/document_mails.h"

#include "mail/send_mail.h"
#include "platform/os/encoding.h"
#include "platform/os/file_use.h"
#include "platform/os/log_lines.h"
#include "platform/os/paths.h"

#include <fmt/core.h>

#include <algorithm>

namespace kalvero {
namespace {

using Recipients = std::vector<MailAddress>;

void AddDirectory(std::vector<std::string>& aFiles, const fs::path& directory, std::string_view cMask)
{
    std::ranges::move(ListFiles(directory, cMask), std::back_inserter(aFiles));
}

/// The text of a document's mail.
std::string TrescSendMail(std::string_view cFile, const Recipients& aTo, const MailSettings& settings, LocalTime now)
{
    auto text = fmt::format("Dokument: {}\r\n"
                            "Katalog: {}\r\n\r\n"
                            "Nadawca: {}\r\n"
                            "Katalog własny: {}\r\n"
                            "Data wysyłki: {}\r\n"
                            "Godzina wysyłki: {}\r\n\r\n"
                            "Odbiorcy wiadomości: \r\n",
                            cFile, settings.globals.cDir, settings.globals.cMail, Txt(settings.cPatch.string()),
                            FormatTime(now, "%Y-%m-%d"), FormatTime(now, "%H:%M:%S"));
    for (const auto& [name, address] : aTo)
        text += fmt::format("{}<{}>\r\n", name, address);
    return text + "\r\nPozdrawiamy gorąco ;)\r\n";
}

bool MailFile(const SettledFile& file, const Recipients& aTo, const MailSettings& settings, const Clock& clock)
{
    const auto name = Txt(file.Path().filename().string());
    return SendMailWww({.xTo = aTo,
                        .cSubject = "Dokument:" + name,
                        .cBody = TrescSendMail(name, aTo, settings, clock.Now()),
                        .aAttach = {file.Path()},
                        .cFrom = settings.globals.cMail,
                        .lAuth = settings.LogsInToSend(),
                        .cPass = settings.globals.cPass,
                        .lFullLogin = settings.LogsInWithAddress()},
                       settings.ini, settings.timeout);
}

Recipients MailInfoRecipients(const std::vector<std::string>& aMailTo, const MailDefaults& defaults)
{
    if (aMailTo.empty())
        return {MailAddress::Parse(RequiredSetting(defaults.Fallback, "Mail", "Fallback"))};
    Recipients recipients;
    std::ranges::transform(aMailTo, std::back_inserter(recipients), MailAddress::Parse);
    return recipients;
}

} // namespace

void SendDocuments(const fs::path& directory, const MailSettings& settings, const Clock& clock)
{
    std::vector<std::string> aFiles;
    AddDirectory(aFiles, directory, "*.Xml");
    AddDirectory(aFiles, directory, "*.Zip");
    if (aFiles.empty())
        return;
    settings.Log(fmt::format("Sending files : ({})", aFiles.size()));
    if (settings.aHostMail.empty())
        return;

    for (const auto& name : aFiles) {
        Attempt("Sending " + name, [&] {
            const SettledFile file(directory / name);
            if (MailFile(file, settings.aHostMail, settings, clock)) {
                settings.Log("Send: " + settings.globals.cDir + Txt(name));
                file.Erase();
            }
        });
    }
}

void SendMailFiles(const fs::path& directory, const std::vector<std::string>& aMailTo, const MailSettings& settings,
                   const Clock& clock)
{
    for (const auto& name : ListFiles(directory, "*.Mail")) {
        Attempt("Sending " + name, [&] {
            const SettledFile file(directory / name);
            if (MailFile(file, MailInfoRecipients(aMailTo, settings.ini.Defaults), settings, clock))
                file.Erase();
        });
    }
}

} // namespace kalvero
