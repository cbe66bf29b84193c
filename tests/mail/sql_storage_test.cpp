// Mail stored in SQL: the rows, files and answers that a message becomes, and what a failing database leaves.

#include "platform/db/open_database.h"
#include "platform/os/text.h"
#include "rule_fixture.h"

#include <thread>

namespace kalvero {
namespace {

using namespace testing;
using namespace std::chrono;

const std::string kAttack = std::string("'); DROP TABLE CrmZal; -- ? \0 N'", 32);

std::string TextPart(std::string_view type, std::string_view text)
{
    return fmt::format("Content-Type: {}\r\nContent-Transfer-Encoding: base64\r\n\r\n{}", type, Base64(text));
}

std::string MailWithTwoFiles(std::string_view header = "")
{
    return std::string(header) +
           Mail(Multipart({AttachedFile("a.xml", "<a/>"), AttachedFile("b.bin", Noise(300'000))}));
}

class SqlStorage : public RuleTest {
protected:
    SqlStorage()
    {
        config.aCrm = config.aQvo = {.Host = "embedded", .Baza = "erp.db"};
        fs::create_directory(root / "Files");
    }

    std::vector<ValueList> Rows(std::string_view cSql) const { return db->Execute(cSql).rows; }
    size_t Count(const std::string& table) const { return Rows("SELECT * FROM " + table).size(); }

    const std::unique_ptr<AdoDb> db = OpenDatabase({.Host = "embedded", .Baza = "erp.db"}, root);
};

TEST_F(SqlStorage, CrmCutsTheTextsByCharactersAndThenAnswers)
{
    mailbox.Deliver("To: =?utf-8?q?Pomoc_=C5=81?= <help@localhost>\r\n" +
                    Mail(Multipart({TextPart("text/plain; charset=iso-8859-2", Repeated("\xB1", 4998)),
                                    TextPart("text/html", Repeated("🍾", 36'000) + Repeated("ż", 4000) + "lost"),
                                    AttachedFile("a.xml", ""), AttachedFile("O'b.pdf", "")})));
    Apply({"CRM"});

    EXPECT_THAT(
        Rows("SELECT mFrom,mTo,mSubject,mAttach,mBRtf1 FROM CrmMsg"),
        ElementsAre(ValueList{"Anna <anna@example.com>", "Pomoc Ł <help@localhost>", "Orders", "a.xml; O'b.pdf", ""}));
    EXPECT_THAT(Rows("SELECT mBody,mBody1,mBody2,mBody3,mBHtml9,mBHtml10 FROM CrmMsg"),
                ElementsAre(ValueList{Repeated("ą", 3000), Repeated("ą", 4000), Repeated("ą", 998) + "\r\n", "",
                                      Repeated("🍾", 4000), Repeated("ż", 4000)}));
    EXPECT_EQ(LogLines().back(), "Mail ze skrzynki orders@localhost -> zapis do CRM /dd-mm-yyyy:/");
    EXPECT_EQ(mailbox.Count(), 0);

    const auto replies = smtp.Received();
    ASSERT_THAT(replies, SizeIs(1));
    EXPECT_THAT(replies[0].envelope, ElementsAre("robot@localhost", "anna@example.com"));
    EXPECT_EQ(replies[0].subject, "Automat zgłoszeniowy systemu CRM");
    EXPECT_EQ(replies[0].text, "Informujemy, iż Państwa zgłoszenie zostało zarejestrowane w systemie\r\n\r\n"
                               "Prosimy nie odpowiadać na tego maila. To jest skrzynka automatyczna.");
}

TEST_F(SqlStorage, QvoStoresEveryPartAsItCame)
{
    const auto forwarded = Mail("\r\nThe first order");
    db->Execute("INSERT INTO CrmMail (Id) VALUES (41)");
    mailbox.Deliver(
        "Date: 5 Dec 2026 23:17:05 -0800\r\nCc: c@example.com\r\nMessage-ID:\r\n <=?utf-8?q?x?='@y>\r\n" +
        Mail(Multipart({Multipart({TextPart("text/plain", kAttack), TextPart("text/HTML", "\xB3")}, "inner"),
                        TextPart("text/calendar", "BEGIN"), TextPart("image/png", "\x89PNG"),
                        AttachedFile("../ż'.bin", Noise(100'000) + kAttack), AttachedFile("empty", ""),
                        AttachedFile("old.eml", forwarded, "message/rfc822")})));
    mailbox.Deliver("From: <>\r\nDate: soon\r\n\r\n");
    clock.Pause(13h + 5s, {});
    Apply({"QVO"});

    const Binary raw{"----Part:2\r\nType:MultiPart\r\n----Part:3\r\nType:text/plain\r\n" + kAttack +
                     "----Part:4\r\nType:text/HTML\r\n\xB3----Part:5\r\nType:text/calendar\r\nBEGIN"
                     "----Part:6\r\nType:image/png\r\n\x89PNG----Part:7\r\nFileName:../ż'.bin\r\n"
                     "----Part:8\r\nFileName:empty\r\n----Part:9\r\nFileName:old.eml\r\n"};
    EXPECT_THAT(Rows("SELECT * FROM CrmMail WHERE Id>41"),
                ElementsAre(ValueList{42, 2026y / 12 / 5, "23:17:05", "Anna <anna@example.com>", "", "c@example.com",
                                      "", "Orders", kAttack + "\r\n", "ł\r\n", raw, true, "<=?utf-8?q?x?='@y>"},
                            ElementsAre(Value(43), Value(2026y / 3 / 2), Value("13:00:05"), Value(""), _, _, _, _, _, _,
                                        _, Value(false), Value())));
    EXPECT_THAT(Rows("SELECT * FROM CrmZal"),
                ElementsAre(ValueList{42, 1, "../ż'.bin", Null(), Binary{Noise(100'000) + kAttack}, Null()},
                            ValueList{42, 2, "empty", Null(), Binary{}, Null()},
                            ValueList{42, 3, "old.eml", Null(), Binary{forwarded}, Null()}));
    EXPECT_THAT(LogLines(), ElementsAre(_, "Nieznany format wiadomości text/calendar",
                                        "Nieznany format części wiadomości image/png", HasSubstr("zapis do QVO"), _));
    EXPECT_EQ(mailbox.Count(), 0);
    EXPECT_THAT(smtp.Received(), IsEmpty());
}

TEST_F(SqlStorage, AttachmentsGoToTheFolderUnderNamesWithoutAPath)
{
    config.aQvo.Path = "FILES\\";
    Write("Files/.kalvero-staging-left/half", "");
    const auto longName = Repeated("ż", 126) + ".x";
    mailbox.Deliver(Mail(Multipart({AttachedFile("/../../Kalvero.Cfg", kAttack), AttachedFile(longName, "long")})));
    Apply({"QVO"});

    const auto rows = Rows("SELECT Nazwa,lLink,Body,Link FROM CrmZal ORDER BY Lp");
    ASSERT_THAT(rows, SizeIs(2));
    const auto stored = [&](size_t row) { return std::get<Binary>(rows[row][2]).bytes; };
    EXPECT_THAT(stored(0), MatchesRegex("[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12}\\.Kalvero\\.Cfg"));
    EXPECT_EQ(rows[0], (ValueList{"/../../Kalvero.Cfg", true, Binary{stored(0)}, "FILES\\" + stored(0)}));
    EXPECT_THAT(stored(1), EndsWith("żż.x"));
    EXPECT_EQ(FilesIn(root / "Files"), (Files{{stored(0), kAttack}, {stored(1), "long"}}));
}

TEST_F(SqlStorage, ParamNLeavesMessagesInTheBoxAndKnowsThemAgainByTheirId)
{
    mailbox.Deliver(MailWithTwoFiles("Message-ID: <1'@x>\r\n"));
    mailbox.Deliver(Mail("\r\nIt has no id\r\n"));
    config.aQvo = {.Host = "embedded", .Baza = "erp.db", .Data = "yyyy.mm.dd", .Path = "Files/", .Param = "NIE"};

    Apply({"QVO"});
    Apply({"QVO"});
    EXPECT_THAT(Rows("SELECT Uid FROM CrmMail ORDER BY Id"),
                ElementsAre(ValueList{"<1'@x>"}, ValueList(1), ValueList(1)));
    EXPECT_THAT(FilesIn(root / "Files"), SizeIs(2));
    EXPECT_EQ(mailbox.Count(), 2);
    EXPECT_EQ(LogLines().back(), "Mail ze skrzynki orders@localhost -> zapis do QVO /yyyy.mm.dd:NIE/");

    config.aQvo.Param = "n";
    Apply({"QVO"});
    EXPECT_EQ(Count("CrmMail"), 5);
    EXPECT_EQ(mailbox.Count(), 0);
}

TEST_F(SqlStorage, MessageWithoutASenderStaysUnmentioned)
{
    mailbox.Deliver("Subject: Nobody's\r\n\r\n");
    for (const auto* verb : {"CRM", "QVO"}) {
        Apply({verb});
        EXPECT_THAT(LogLines(), ElementsAre(StartsWith("Odbiór")));
    }
    EXPECT_EQ(mailbox.Count(), 1);
}

TEST_F(SqlStorage, FailedBatchLeavesNoRowAndNoFileAndIsLogged)
{
    db->Execute("CREATE UNIQUE INDEX OneEach ON CrmZal (Id)");
    config.aQvo.Path = "Files/";
    mailbox.Deliver(MailWithTwoFiles("Date: 5 Dec 2026 02:17:05\r\nTo: O'Hara\r\n"));
    Apply({"QVO"});

    EXPECT_EQ(Count("CrmMail") + Count("CrmZal"), 0);
    EXPECT_THAT(FilesIn(root / "Files"), IsEmpty());
    EXPECT_EQ(mailbox.Count(), 1);
    const auto* error = "Error SQL : UNIQUE constraint failed: CrmZal.Id";
    EXPECT_THAT(LogLines(), ElementsAre(_, _, "Error cmd : INSERT INTO CrmMail ", "Full Sql CMD : sqlerr.log", error));
    EXPECT_THAT(SplitLines(Read(kSqlLog)),
                ElementsAre(EndsWith(error),
                            HasSubstr("VALUES (1,'05-12-2026',N'02:17:05',N'Anna <anna@example.com>',N'O''Hara',"),
                            HasSubstr("VALUES (1,1,N'a.xml',1,"), HasSubstr("VALUES (1,2,N'b.bin',1,"), "", "", ""));

    db->Execute("ALTER TABLE CrmMail RENAME TO Gone");
    Apply({"QVO"});
    EXPECT_THAT(LogLines(),
                ElementsAre(_, _, "Error cmd : SELECT MAX(Id) FROM ", _, "Error SQL : no such table: CrmMail"));
    EXPECT_EQ(mailbox.Count(), 1);
}

TEST_F(SqlStorage, FailedCommitKeepsTheFilesOnlyWhenItMayHaveWorked)
{
    db->ExecuteScript("DROP TABLE CrmZal; CREATE TABLE CrmZal (Id INT REFERENCES KatAn DEFERRABLE INITIALLY DEFERRED, "
                      "Lp, Nazwa, lLink, Body, Link)");
    config.aQvo.Path = "Files/";
    mailbox.Deliver(MailWithTwoFiles());
    Apply({"QVO"});

    EXPECT_EQ(LogLines().back(), "Error SQL : FOREIGN KEY constraint failed");
    EXPECT_THAT(FilesIn(root / "Files"), IsEmpty());

    const TdsServer server;
    config.aQvo = {"127.0.0.1", server.Port(), "HangUpAtCommit", "kalvero", kPassword, "", "Files/"};
    Apply({"QVO"});
    EXPECT_THAT(LogLines().back(), StartsWith("Error SQL : "));
    EXPECT_THAT(FilesIn(root / "Files"), SizeIs(2));
    EXPECT_EQ(mailbox.Count(), 1);
}

TEST_F(SqlStorage, MessageForwardedWithoutANameIsTakenApartAndKeepsItsHeader)
{
    mailbox.Deliver(Mail(Multipart({"Content-Type: message/rfc822\r\n\r\nFrom: jan@example.com\r\n\r\nOrder"})));
    Apply({"QVO"});

    const Binary raw{"----Part:2\r\nType:MultiPart\r\nFrom: jan@example.com\r\n----Part:3\r\nType:text/plain\r\nOrder"};
    EXPECT_THAT(Rows("SELECT Tresc,Body FROM CrmMail"), ElementsAre(ValueList{"Order\r\n", raw}));
}

TEST_F(SqlStorage, NoDocumentFromOutsideTakesTheNameOfADatabasesFile)
{
    config.globals = {.cMail = "docs@localhost", .cPass = kPassword};
    config.aCrm.Baza = ".\\crm.db";
    mailbox.Deliver(
        Mail(Multipart({AttachedFile("CRM.db", "a", "text/xml"), AttachedFile("crm.db-wal", "b", "text/xml")})));
    Restart().CheckMail(root);

    EXPECT_THAT(FilesIn(root), IsSupersetOf(Files{{"CRM_1.db", "a"}, {"crm_1.db-wal", "b"}}));
}

TEST_F(SqlStorage, AttachmentThatCannotBeWrittenKeepsTheWholeMessageOut)
{
    mailbox.Deliver(MailWithTwoFiles());
    for (const auto* folder : {"Nowhere/", "Q:\\"}) {
        config.aQvo.Path = folder;
        Apply({"QVO"});
        EXPECT_THAT(LogLines().back(), StartsWith("Error saving attachment : "));
    }
    EXPECT_EQ(Count("CrmMail") + Count("CrmZal"), 0);
    EXPECT_EQ(mailbox.Count(), 1);
}

TEST_F(SqlStorage, NobodyIsAnsweredWhileTheDatabaseIsLockedOrDown)
{
    mailbox.Deliver(Mail("\r\nHelp\r\n"));
    db->InTransaction([&] { Apply({"CRM"}, kShortTimeout); });
    EXPECT_EQ(LogLines().back(), "Error SQL : database is locked");

    const auto embedded = config.aCrm;
    const Socket closed;
    config.aCrm = {"127.0.0.1", closed.Port(), "Crm", "kalvero", kPassword};
    Apply({"CRM"});
    EXPECT_THAT(LogLines().back(), AllOf(StartsWith("Error open SQL base : "), HasSubstr("Unable to connect")));
    EXPECT_THAT(smtp.Received(), IsEmpty());

    config.aCrm = embedded;
    Apply({"CRM"});
    EXPECT_EQ(Count("CrmMsg"), 1);
    EXPECT_THAT(smtp.Received(), SizeIs(1));
}

TEST_F(SqlStorage, SecondWriterGetsNeitherTheIdNorTheMessageTwice)
{
    config.aQvo.Param = "N";
    mailbox.Deliver(Mail("Message-ID: <same@x>\r\n\r\n"));
    mailbox.Deliver(Mail("Message-ID: <other@x>\r\n\r\n"));

    std::jthread pass;
    db->InTransaction([&] {
        db->Execute("INSERT INTO CrmMail (Id,Uid) VALUES (1,'<same@x>')");
        pass = std::jthread([&] { Apply({"QVO"}); });
        Eventually([&] { return LogLines().size() == 2; });
        // A writer that did not wait would by now have read the table without that row.
        std::this_thread::sleep_for(50ms);
    });
    pass.join();

    EXPECT_THAT(Rows("SELECT Id,Uid FROM CrmMail"),
                UnorderedElementsAre(ValueList{1, "<same@x>"}, ValueList{2, "<other@x>"}));
    EXPECT_FALSE(Has(kSqlLog));
}

TEST_F(SqlStorage, SqlServerIsSentValidStatementsThatHoldNothingOfTheMail)
{
    const TdsServer server;
    config.aCrm = config.aQvo = {"127.0.0.1", server.Port(), "Erp", "kalvero", kPassword};
    config.aQvo.Param = "N";
    mailbox.Deliver("Message-ID: <DROP'@x>\r\n" +
                    Mail(Multipart({TextPart("text/plain", kAttack), AttachedFile("DROP'", kAttack)})));
    Apply({"QVO"});
    Apply({"CRM"});

    const auto sent = server.Received();
    const auto texts = server.Texts();
    ASSERT_THAT(texts, ElementsAre(_, _, "BEGIN TRANSACTION", HasSubstr("TABLOCKX"), EndsWith("WHERE Uid=@P1"),
                                   HasSubstr("INTO CrmMail"), HasSubstr("INTO CrmZal"), "COMMIT TRANSACTION", _,
                                   "BEGIN TRANSACTION", HasSubstr("INTO CrmMsg"), "COMMIT TRANSACTION"));
    EXPECT_THAT(texts, Each(Not(HasSubstr("DROP"))));
    EXPECT_THAT(sent[6].values, ElementsAre("number:1", "number:1", "text:DROP'", "binary:" + kAttack));
    EXPECT_EQ(TsqlErrors(texts), "");
}

} // namespace
} // namespace kalvero
