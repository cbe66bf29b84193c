#include "mail/mail_body.h"

#include "platform/os/text.h"

namespace kalvero {
namespace {

ByteSink AppendTo(std::string& text)
{
    return [&text](std::string_view block) { text += block; };
}

/// Of a forwarded message, whose parts do not say who wrote it.
std::string HeaderOf(const MimePart& message)
{
    constexpr size_t kLongest = 65536;

    std::string start;
    message.GetMessage([&](std::string_view block) { start += block.substr(0, kLongest - start.size()); });
    return start.substr(0, start.find("\r\n\r\n")) + "\r\n";
}

void AddUnnamedPart(const MimePart& part, MailBody& body, const MailSettings& settings)
{
    const auto type = part.GetContentType();
    const auto is = [&](std::string_view kind) { return Contains(Upper(type), kind); };
    if (auto* text = is("TEXT/PLAIN") ? &body.cPlain : is("TEXT/HTML") ? &body.cHtml : nullptr) {
        part.GetText(AppendTo(*text));
        *text += "\r\n";
    } else {
        settings.Log((is("TEXT/") ? "Nieznany format wiadomości " : "Nieznany format części wiadomości ") + type);
    }
    body.cRaw += "Type:" + type + "\r\n";
    part.GetMessage(AppendTo(body.cRaw));
}

void AddParts(const std::vector<MimePart>& aContent, MailBody& body, const MailSettings& settings)
{
    for (const auto& part : aContent) {
        const bool named = !part.GetFileName().empty();
        body.cRaw += "----Part:" + part.UniqueString() + "\r\n";
        // A message that is attached as a file stays one.
        if (part.IsMultiPart() && !(named && part.IsForwarded())) {
            body.cRaw += "Type:MultiPart\r\n" + (part.IsForwarded() ? HeaderOf(part) : "");
            AddParts(part.GetContent(), body, settings);
        } else if (named) {
            body.aFiles.push_back(&part);
            body.cRaw += "FileName:" + part.GetFileName() + "\r\n";
        } else {
            AddUnnamedPart(part, body, settings);
        }
    }
}

} // namespace

std::string MailBody::Names() const
{
    std::string cNames;
    for (const auto* part : aFiles)
        cNames += (cNames.empty() ? "" : "; ") + part->GetFileName();
    return cNames;
}

MailBody ReadBody(const std::vector<MimePart>& aContent, const MailSettings& settings)
{
    MailBody body;
    AddParts(aContent, body, settings);
    return body;
}

} // namespace kalvero
