#include "mail/message_summary.h"

#include "platform/os/text.h"

namespace kalvero {
namespace {

void AddPlainPart(const MimePart& part, MessageSummary& summary)
{
    const auto say = [&](std::string text) { summary.lines.push_back({std::move(text)}); };
    const auto& name = part.GetFileName();
    const auto type = Upper(part.GetContentType());
    const bool text = Contains(type, "TEXT/");
    const bool xml = Contains(type, "TEXT/XML");
    const bool namedLikeDocument = Contains(Upper(name), ".XML") || Contains(Upper(name), ".ZIP");

    say("Czesc zwykla : " + part.GetContentType());
    if (Contains(type, "TEXT/PLAIN")) {
        summary.lines.push_back({.content = &part});
    } else if (text && !xml) {
        return;
    } else if (IsBlank(name)) {
        say(xml ? "Xml : Brak informacji o nazwie pliku" : "Nieznany format części wiadomości ");
    } else if (xml || namedLikeDocument) {
        summary.aFiles.push_back(&part);
        say("Załącznik prawidłowy : " + name);
    } else {
        say("Załącznik : " + name + " /to nie jest plik Xml/");
    }
}

void AddParts(const std::vector<MimePart>& aContent, MessageSummary& summary)
{
    for (const auto& part : aContent) {
        if (part.IsMultiPart()) {
            summary.lines.push_back({"Czesc multipart"});
            AddParts(part.GetContent(), summary);
        } else {
            AddPlainPart(part, summary);
        }
    }
}

} // namespace

void MessageSummary::WriteTo(const ByteSink& sink) const
{
    for (const auto& line : lines) {
        if (line.content)
            line.content->GetText(sink);
        sink(line.text + "\r\n");
    }
}

MessageSummary TrescMaila(const std::vector<MimePart>& aContent)
{
    MessageSummary summary;
    AddParts(aContent, summary);
    return summary;
}

} // namespace kalvero
