// How mails are taken apart: names, contents, parts, texts, senders and dates, and mail made to exhaust the machine.

#include "platform/net/mime_fields.h"
#include "platform/net/mime_message.h"
#include "platform/os/text.h"
#include "support/mails.h"

#include <fcntl.h>

namespace kalvero {
namespace {

using namespace testing;

class Mime : public SiteTest {
protected:
    const MimeMessage& Parse(std::string_view text)
    {
        file.Truncate(0);
        file.Write(text);
        return message.emplace(file);
    }

    /// The contents of the parts that have a name.
    Files NamedParts(std::string_view text)
    {
        Files files;
        Collect(Parse(text).GetContent(), files);
        return files;
    }

    static void Collect(const std::vector<MimePart>& parts, Files& files)
    {
        for (const auto& part : parts) {
            if (part.IsMultiPart())
                Collect(part.GetContent(), files);
            else if (!part.GetFileName().empty())
                part.GetMessage([&content = files[part.GetFileName()]](auto block) { content += block; });
        }
    }

    std::string TextOf(std::string_view text)
    {
        std::string result;
        Parse(text).GetContent().at(0).GetText([&](std::string_view block) { result += block; });
        return result;
    }

    File file{root / "message", O_RDWR | O_CREAT};
    std::optional<MimeMessage> message;
};

TEST_F(Mime, NamesAreReadInEveryForm)
{
    const std::pair<const char*, const char*> cases[] = {
        {"Content-Type: text/xml; NAME=a b.xml", "a b.xml"},
        {"content-disposition: inline;\n filename=\"long\n name.xml\"", "long name.xml"},
        {"Content-Type: text/xml; name=a.xml\nContent-Disposition: attachment; filename=b.xml", "b.xml"},
        {"Content-Type: xml; name=a.xml\nContent-Disposition: attachment; filename=\"\"", "a.xml"},
        {"Content-Disposition: filename=\"a;b.xml\"", "a;b.xml"},
        {R"(Content-Type: text/xml; name="C:\x\\b\".xml")", R"(C:\x\b".xml)"},
        {"Content-Type: application/xml; charset=; utf-8; size=1 x=\"name=b\" name = \"a.xml\" (comment)", "a.xml"},
        {"Content-Disposition: attachment filename=\"Firma \"X\" a.xml\"", "Firma \"X\" a.xml"},
        {"Content-Disposition: attachment;\nfilename=\"a.xml\"", "a.xml"},
        {"Content-Type: text/xml; name=\"__.xml\"; name*=utf-8''%C4%85%C5%9B.xml", "ąś.xml"},
        {"Content-Type: text/xml; name==?UTF-8?B?xIXFmy54bWw=?=", "ąś.xml"},
        {"Content-Type: text/xml; name=\"=?iso-8859-2?Q?=B1?=\n =?ISO-8859-2?Q?=B6.xml?=\"", "ąś.xml"},
        {"Content-Type: text/xml; name=\"=?windows-1250?Q?=B9=9C.xml?=\"", "ąś.xml"},
        {"Content-Disposition: attachment; filename*=UTF-8''%C4%85%C5%9B.xml", "ąś.xml"},
        {"Content-Disposition: attachment; filename*=iso-8859-2'pl'%B1%B6.xml", "ąś.xml"},
        {"Content-Disposition: attachment;\n filename*0*=windows-1250''%B9;\n filename*1*=%9C.xml", "ąś.xml"},
        {"Content-Type: text/xml; name=\"ąś.xml\"", "ąś.xml"},
        {"Content-Type: text/xml; name=\"\xB9\x9C.xml\"", "ąś.xml"},
    };
    for (const auto& [headers, name] : cases)
        EXPECT_EQ(NamedParts(Mail(CrLf(headers) + "\r\n\r\nx")), (Files{{name, "x"}})) << headers;
}

TEST_F(Mime, ContentsComeByteForByte)
{
    const auto noise = Noise(300'000);
    const struct {
        const char* encoding;
        std::string sent;
        std::string content;
    } cases[] = {
        {"8bit", "<a>\xB9\x9C</a>\r\n\r\n--frontiers\r\n", "<a>\xB9\x9C</a>\r\n\r\n--frontiers\r\n"},
        {"binary", noise, noise},
        {"7bit", "", ""},
        {"BASE64", Base64(noise), noise},
        {"base64", ReplaceAll(Base64(noise), "\r\n", ""), noise},
        {"base64", "YWJjZA", "abcd"},
        {"base64", "YWI=\r\nY2Q=\r\n", "abcd"},
        {"base64", "YWI=\r\n\r\n-- \r\nA footer", "ab"},
        {"\"base64\"", "YWJj\r\n\r\nScanned for viruses", "abc"},
        {"base64", "YWJj\r\n_______\r\nList", "abc"},
        {"base64", "\r\nYW!\r\n Jj\r\n\r\nYWJj", "abcabc"},
        {"base64\r\nX-Antivirus(AV): ok\r\nan unfolded rest", "YWJj", "abc"},
        {"x-uuencode", "begin 644 a.xml\r\n" + Repeated("#86)C\r\n", 100'000) + "end\r\n", Repeated("abc", 100'000)},
        {"x-uuencode", "<not encoded/>", "<not encoded/>"},
        {"quoted-printable", Repeated("=B9a= \r\n", 50'000), Repeated("\271a", 50'000)},
        {"Quoted-Printable", "a=B9=\r\nb=3D\r\n=0Ac=",
         "a\xB9"
         "b=\r\n\nc"},
        {"x-uuencode", "begin 644 a.xml\r\n#86)C\r\n`\r\nend\r\n", "abc"},
    };
    for (const auto& [encoding, sent, content] : cases) {
        const auto part =
            CrLf("Content-Type: text/xml; charset=windows-1250; name=a.xml\nContent-Transfer-Encoding: ") + encoding +
            "\r\n\r\n" + sent;
        for (const auto& body : {part, Multipart({part})})
            EXPECT_TRUE(NamedParts(Mail(body)) == (Files{{"a.xml", content}})) << encoding << sent.substr(0, 20);
    }
}

TEST_F(Mime, PartsAreFoundInNestedForwardedAndMalformedMail)
{
    const auto a = AttachedFile("a.xml", "A");
    const auto b = AttachedFile("b.xml", "B");
    const auto both = Mail(Multipart({a, b}));
    const auto forwarded = Mail(Multipart({a}, "inner"));
    const std::pair<const char*, std::string> cases[] = {
        {"nested", Mail(Multipart({Multipart({"\r\ntext", Multipart({a}, "=_a")}, "=_a1"), b}))},
        {"forwarded", Mail(Multipart({"Content-Type: message/rfc822; name=x.eml\r\n\r\n" + forwarded, b}))},
        {"forwarded in base64", Mail(Multipart({AttachedFile("x.eml", forwarded, "Message/RFC822"), b}))},
        {"digest", ReplaceAll(Mail(Multipart({"\r\n" + Mail(a), "\r\n" + Mail(b)})), "/mixed", "/digest")},
        {"LF alone", ReplaceAll(both, "\r\n", "\n")},
        {"unquoted boundary", ReplaceAll(Mail(Multipart({a, b}, "--=_1")), "\"--=_1\"", "--=_1 (comment)")},
        {"spaces after the boundary", ReplaceAll(both, "--frontier\r\n", "--frontier \t\r\n")},
        {"no closing boundary", ReplaceAll(both, "--frontier--\r\n", "")},
        {"one boundary for two levels", Mail(Multipart({Multipart({a}), b}))},
        {"stray header lines", "From anna Sat Dec 26\r\n" + ReplaceAll(both, "Orders\r\n", "Orders\r\nunfolded\r\n")},
        {"no blank line", ReplaceAll(both, "base64\r\n\r\n", "base64\r\n")},
        {"an address that overflows parsers", "To: " + Repeated("a:", 200'000) + "\r\n" + both},
    };
    for (const auto& [what, text] : cases)
        EXPECT_EQ(NamedParts(text), (Files{{"a.xml", "A"}, {"b.xml", "B"}})) << what;
}

TEST_F(Mime, TextComesInUtf8AndWhatCannotBeTakenApartIsText)
{
    const auto longText = "a" + Repeated("ż", 100'000);
    const std::pair<std::string, std::string> cases[] = {
        {"Content-Type: text/plain; charset=ISO-8859-2\r\n\r\n\xB1\xB6", "ąś"},
        {"Content-Type: text/plain; charset=us-ascii\r\n\r\n\xB9\x9C", "ąś"},
        {"Content-Type: text/plain; charset=unheard-of\r\n\r\nąś", "ąś"},
        {"\r\n" + longText, longText},
        {"Content-Type: multipart/mixed; boundary=a\r\n\r\n--b\r\n<order/>", "--b\r\n<order/>"},
        {"no header at all", "no header at all"},
        {"", ""},
    };
    for (const auto& [sent, text] : cases) {
        EXPECT_TRUE(TextOf(sent) == text) << sent.substr(0, 60);
        EXPECT_THAT(message->GetContent().at(0).GetContentType(), StartsWith("text/plain"));
    }

    Parse("From: =?iso-8859-2?Q?=A3ucja?= <l@example.com>\r\nSubject: Zam\xF3wienie\r\n nr 1\r\n\r\n");
    EXPECT_EQ(message->GetHeader("From"), "Łucja <l@example.com>");
    EXPECT_EQ(message->GetSubject(), "Zamówienie nr 1");
}

TEST_F(Mime, SenderIsTheFirstAddressWhateverItsNameHolds)
{
    const std::pair<const char*, MailAddress> cases[] = {
        {"a@x.pl", {"", "a@x.pl"}},
        {"\r\n\t\"Nowak, \\\"A\\\" <b@y.pl>\"\t<a@x.pl> (c@z.pl)", {"Nowak, \"A\" <b@y.pl>", "a@x.pl"}},
        {"Nowak, Anna <a@x.pl>, Jan <b@y.pl>", {"Nowak, Anna", "a@x.pl"}},
        {"a@x.pl (=?utf-8?q?=C5=81ucja_=3Cb@y.pl=3E?=), c@z.pl", {"Łucja <b@y.pl>", "a@x.pl"}},
        {"\xA3ucja \"Lu <a@x.pl>", {"Łucja \"Lu", "a@x.pl"}},
        {"Mail Delivery (System", {"Mail Delivery (System", ""}},
        {"Jan Nowak a@x.pl", {"Jan Nowak", "a@x.pl"}},
        {"<>", {}},
    };
    for (const auto& [field, sender] : cases)
        EXPECT_THAT(Parse(std::string("From: ") + field + "\r\n\r\n").GetFrom(),
                    Optional(FieldsAre(sender.name, sender.address)));
    EXPECT_EQ(Parse("From: \r\nTo: a@x.pl\r\n\r\nFrom: b@y.pl").GetFrom(), std::nullopt);
}

TEST(MimeDate, IsWhatTheSendersClockShowed)
{
    const std::pair<const char*, const char*> cases[] = {
        {"Tue, 15 Dec 2026 02:17:05 +0100", "2026-12-15 02:17:05"},
        {"Sat,  5 Dec 2026 23:17:05 -0800 (PST)", "2026-12-05 23:17:05"},
        {"5 DEC 26\t2:17 GMT", "2026-12-05 02:17:00"},
        {"Thu,31 December 98 23:59:60", "1998-12-31 23:59:59"},
        {"Tue, 31 Feb 2026 02:17:05", ""},
        {"Tue, 257 Dec 2026 02:17:05", ""},
        {"Wt, 15 Gru 2026 02:17:05", ""},
        {"Tue, 15 Dec 2026 24:17:05", ""},
        {"Tue, 15 Dec 99999999999 02:17:05", ""},
        {"Tue, 15 Dec 2026", ""},
        {"", ""},
    };
    for (const auto& [field, shown] : cases) {
        const auto time = FieldTime(field);
        EXPECT_EQ(time ? FormatTime(*time, "%F %T") : "", shown) << field;
    }
}

TEST_F(Mime, MailBuiltToExhaustTheMachineIsRefused)
{
    const auto wrapped = [](std::string_view header, size_t times) {
        return Repeated(CrLf(header), times) + std::string(10'000, 'x');
    };
    const std::pair<std::string, const char*> cases[] = {
        {Multipart(Lines(20'000, "\r\nx")), "too many parts"},
        {wrapped("Content-Type: message/rfc822\n\n", 1000), "too deeply"},
        {wrapped("Content-Type: message/rfc822\nContent-Transfer-Encoding: quoted-printable\n\n", 20), "encoded"},
    };
    for (const auto& [text, reason] : cases)
        EXPECT_THAT([&] { Parse(text); }, ThrowsMessage<std::runtime_error>(HasSubstr(reason)));
}

} // namespace
} // namespace kalvero
