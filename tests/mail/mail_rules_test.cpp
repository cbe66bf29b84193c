// The rule mailboxes: what their rules send on, and what they delete.

#include "rule_fixture.h"

namespace kalvero {
namespace {

using namespace testing;
using MailRules = RuleTest;

TEST_F(MailRules, SendChangesOnlyTheAddressesOfAMessage)
{
    const std::string kept = "Subject: =?utf-8?q?Zam=C3=B3wienie?=\r\nX-Trace: a\r\n\tb\r\n" +
                             Multipart({"\r\n.\r\nTo: body \t\r\n\xB3one\rCR", AttachedFile("a.xml", Noise(100'000)),
                                        "Content-Type: message/rfc822\r\nContent-Transfer-Encoding: base64\r\n\r\n" +
                                            Base64(Mail("\r\nForwarded"))});
    mailbox.Deliver("to: x@example.com,\r\n y@example.com\r\nFrom: Anna <anna@example.com>\r\nCC: c@example.com\r\n"
                    "Bcc: b@example.com\r\nReply-To: r@example.com\r\nTo: z@example.com\r\n" +
                    kept);

    Apply({"Send", " sales@example.com ", "Dział <archive@example.com>", ""});

    const auto mails = smtp.Received();
    ASSERT_THAT(mails, SizeIs(1));
    EXPECT_EQ(mails[0].login, "orders");
    EXPECT_THAT(mails[0].envelope, ElementsAre("orders@localhost", "sales@example.com", "archive@example.com"));
    EXPECT_THAT(mails[0].fields, ElementsAre("From", "To", "Reply-To", "Subject", "X-Trace", "Content-Type"));
    EXPECT_THAT(mails[0].from, ElementsAre("Automat : Anna <anna@example.com>|orders@localhost"));
    EXPECT_THAT(mails[0].to, ElementsAre("|sales@example.com", "Dział|archive@example.com"));
    EXPECT_TRUE(mails[0].raw.ends_with("Reply-To: \"Anna\" <anna@example.com>\r\n" + kept));
    EXPECT_EQ(mailbox.Count(), 0);
    EXPECT_THAT(LogLines(),
                ElementsAre("Odbiór wiadomosci : 1 na koncie orders/localhost",
                            "Mail ze skrzynki orders@localhost ->  sales@example.com , Dział <archive@example.com>, "));
}

TEST_F(MailRules, NoSenderCanAddAHeaderOrKeepItsMessageFromBeingSent)
{
    box.cMailUser = "orders@example.com";
    const Lines withReply = {"From", "To", "Reply-To", "Subject"};
    const Lines withoutReply = {"From", "To", "Subject"};
    const struct {
        const char* header;
        const char* name;
        Lines fields;
    } cases[] = {
        {"Subject: a", "Automat orders@example.com", withoutReply},
        {"From: =?utf-8?q?A=0D=0ABcc:_b@y.pl?= <a@x.pl>\r\nSubject: a", "Automat : A  Bcc: b@y.pl <a@x.pl>", withReply},
        {"From: <a@x.pl\rBcc: b@y.pl>\r\nSubject: a", "Automat : a@x.pl Bcc: b@y.pl", withoutReply},
        {"From: a@x.pl\r\nSubject: a\rReply-To: b@y.pl", "Automat : a@x.pl", withReply},
        {"\r, b@y.pl\r\nSubject: a", "Automat orders@example.com", withoutReply},
        {" , b@y.pl\r\nFrom: Mail Delivery\r\nSubject: a", "Automat : Mail Delivery", withoutReply},
    };
    for (const auto& [header, name, fields] : cases) {
        SCOPED_TRACE(header);
        mailbox.Deliver(header + std::string("\r\n\r\nText\r\n"));
        Apply({"SEND", "sales@example.com"});

        ASSERT_EQ(mailbox.Count(), 0);
        const auto sent = smtp.Received().back();
        EXPECT_EQ(sent.fields, fields);
        EXPECT_THAT(sent.from, ElementsAre(name + std::string("|orders@example.com")));
        EXPECT_THAT(sent.to, ElementsAre("|sales@example.com"));
    }
}

TEST_F(MailRules, OnlyWhatWasSentIsDeletedThoughTheNumbersShift)
{
    ScriptedPop3 pop3;
    UsePop3(pop3.Port());
    pop3.Deliver("first", "Subject: a\r\n\r\n");
    pop3.Deliver("second", "Subject: Refuse\r\n\r\n");
    pop3.Deliver("third", "Subject: c\r\n\r\n");
    pop3.On("QUIT", [&](const Socket& client) {
        pop3.On("QUIT", {});
        pop3.Deliver("late", "Subject: d\r\n\r\n", 0);
        pop3.SayAndHangUp("+OK\r\n")(client);
    });

    Apply({"SEND", "sales@example.com"});

    EXPECT_THAT(pop3.Uids(), ElementsAre("late", "second"));
    EXPECT_THAT(LogLines(), ElementsAre(_, StartsWith("Mail ze"), StartsWith("Mail ze"), StartsWith("Mail ze")));
    EXPECT_THAT(LogLines(kDefaultLog), ElementsAre(HasSubstr("Looks like spam")));
}

TEST_F(MailRules, MessageStaysWhenItsRuleCannotWork)
{
    Apply({"SEND", "sales@example.com"});
    EXPECT_THAT(LogLines(), IsEmpty());

    mailbox.Deliver(Mail("\r\nText\r\n"));
    const std::pair<Lines, const char*> cases[] = {
        {{"SEND "}, "Nie określona reguła akcji wiadomości"},
        {{"SENDING"}, "Nie określona reguła akcji wiadomości"},
        {{"SEND"}, "Mail ze skrzynki orders@localhost -> "},
        {{"SEND", "a@x.pl", "nobody@x.pl"}, "Mail ze skrzynki orders@localhost -> a@x.pl, nobody@x.pl"},
        {{"crm"}, "Error open SQL base : the database has no Host"},
    };
    for (const auto& [aRule, line] : cases) {
        Apply(aRule);
        EXPECT_EQ(LogLines().back(), line);
    }
    box.cMailPass = "wrong";
    Apply({"SEND", "sales@example.com"});
    EXPECT_THAT(LogLines(), ElementsAre("Brak mozliwosci zalogowania sie na konto orders na localhost"));

    EXPECT_EQ(mailbox.Count(), 1);
    EXPECT_THAT(smtp.Received(), IsEmpty());
}

} // namespace
} // namespace kalvero
