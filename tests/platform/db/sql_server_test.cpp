// FreeTDS against a listener that shows what is on the wire. No SQL Server takes part.

#include "platform/db/data_set.h"
#include "platform/db/open_database.h"
#include "support/real_servers.h"
#include "support/scripted_servers.h"

namespace kalvero {
namespace {

using namespace testing;
using namespace std::chrono;

class SqlServer : public Test {
protected:
    std::string Failure(Duration timeout = kDatabaseTimeout) const
    {
        try {
            OpenDatabase(login, {}, timeout);
            return "";
        } catch (const DatabaseError& error) {
            return error.what();
        }
    }

    const TdsServer server;
    DatabaseLogin login{"127.0.0.1", server.Port(), "Erp", "kalvero", kPassword, "HALA-1"};
};

TEST_F(SqlServer, GetsEachFieldOfTheLoginWhateverItHolds)
{
    for (const std::string text : {"zażółć", "a;Database=other;UID=sa", "{a}", "a}}b", "a}b;c", " a=b "}) {
        login = {login.Host, login.Port, "d" + text, "u" + text, text, "w" + text};
        EXPECT_THAT(Failure(), HasSubstr("Login failed for user 'u" + text));
        EXPECT_THAT(server.Login(),
                    ElementsAre("host=w" + text, "user=u" + text, "password=" + text, "database=d" + text));
    }
}

TEST_F(SqlServer, ValueThatCouldAddAKeyIsRefusedWithoutBeingShown)
{
    const auto good = login;
    for (const auto field : {&DatabaseLogin::Host, &DatabaseLogin::Baza, &DatabaseLogin::User, &DatabaseLogin::Pass}) {
        for (const auto* text : {"secret};UID={sa", "secret}Driver=SQLite3;"}) {
            login = good;
            login.*field = text;
            EXPECT_THAT(Failure(), AllOf(HasSubstr("cannot be passed"), Not(HasSubstr("secret"))));
        }
    }
    EXPECT_THAT(server.Login(), IsEmpty());
}

TEST_F(SqlServer, ThatIsDownOrSilentIsGivenUp)
{
    const auto db = OpenDatabase(login, {}, kShortTimeout);
    EXPECT_THAT([&] { db->Execute("EXEC Stall"); }, ThrowsMessage<DatabaseError>(HasSubstr("Timeout")));

    const Socket port;
    login.Port = port.Port();
    EXPECT_THAT(Failure(), HasSubstr("Unable to connect"));
    port.Listen();
    EXPECT_THAT(Failure(kShortTimeout), HasSubstr("Unable to connect"));
}

TEST_F(SqlServer, ValuesTravelWithTheirTypesAndApartFromTheStatement)
{
    const auto db = OpenDatabase(login, {});
    const auto longText = Repeated("ż🍾'", 5000);
    const std::string nul("a\0b", 3);
    db->Execute("EXEC Żuraw ?,?,?,?,?,?,?,?,?,?",
                {-5, 0.5, 2026y / 12 / 5, Null(), "", nul, longText, Binary{}, Binary{nul}, Binary{Noise(70'000)}});

    const auto sent = server.Received().back();
    EXPECT_EQ(sent.sql, "EXEC Żuraw @P1,@P2,@P3,@P4,@P5,@P6,@P7,@P8,@P9,@P10");
    EXPECT_THAT(sent.values, ElementsAre("number:-5", "number:0.5", "date:2026-12-05", "NULL", "text:", "text:" + nul,
                                         "text:" + longText, "binary:", "binary:" + nul, "binary:" + Noise(70'000)));

    const auto result = db->Execute("EXEC EveryType");
    EXPECT_EQ(result.fields[2], "Ilość");
    const ValueList row = {1,
                           -7,
                           12.345,
                           2026y / 12 / 15,
                           2026y / 12 / 15,
                           "Łódź  ",
                           Repeated("ż🍾", 10'000),
                           Binary{Repeated({"\0\xFF", 2}, 10'000)}};
    EXPECT_THAT(result.rows, ElementsAre(ElementsAreArray(row), Each(Value())));
}

TEST_F(SqlServer, ErrorThatFollowsAResultUndoesTheTransaction)
{
    const auto db = OpenDatabase(login, {});
    EXPECT_THAT([&] { db->InTransaction([&] { db->Execute("EXEC Trigger"); }); },
                ThrowsMessage<DatabaseError>(HasSubstr("Wyzwalacz odmówił")));
    db->InTransaction([&] { db->Execute("EXEC Good"); });

    EXPECT_THAT(server.Texts(),
                ElementsAre("SET DATEFORMAT ymd", "BEGIN TRANSACTION", "EXEC Trigger", "ROLLBACK TRANSACTION",
                            "BEGIN TRANSACTION", "EXEC Good", "COMMIT TRANSACTION"));
}

TEST_F(SqlServer, SchemaAndTheQueriesOfDataSetsAreValidTsql)
{
    const auto db = OpenDatabase(login, {});
    db->ExecuteScript(ReadFile(SourceDirectory() / "src/platform/db/schema.sql"));
    OpenTmpBaza(*db, {"Printer"});
    DataSet::OfTable(*db, "Printer");

    EXPECT_THAT(server.Texts(), testing::Contains(StartsWith("CREATE TABLE Raport")));
    EXPECT_EQ(TsqlErrors(server.Texts()), "");
    EXPECT_THAT(TsqlErrors({"SELECT Kod FROM Towary ORDER BY Kod LIMIT 1 OFFSET"}), HasSubstr("unparsable"));
}

} // namespace
} // namespace kalvero
