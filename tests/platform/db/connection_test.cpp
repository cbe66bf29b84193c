// The connections to SQLite and ODBC: values, errors, transactions and locks.

#include "platform/db/odbc_db.h"
#include "platform/db/open_database.h"
#include "support/site_fixture.h"

#include <thread>

namespace kalvero {
namespace {

using namespace testing;
using namespace std::chrono;

enum class Engine { Embedded, Odbc };

void PrintTo(Engine engine, std::ostream* out)
{
    *out << (engine == Engine::Embedded ? "embedded" : "ODBC");
}

/// What holds for both engines. Behind ODBC stands SQLite's driver.
class Connections : public SiteTest, public WithParamInterface<Engine> {
protected:
    Connections()
    {
        db->Execute("CREATE TABLE Cells (Id INT NOT NULL PRIMARY KEY, Whole BIGINT, Fraction FLOAT, "
                    "Słowa NVARCHAR(100000), Day DATE, Bytes VARBINARY(100000))");
    }

    std::unique_ptr<AdoDb> Open() const
    {
        if (GetParam() == Engine::Embedded)
            return OpenDatabase({.Host = "embedded", .Baza = "test.db"}, root, 200ms);
        return OpenOdbc("Driver=SQLite3;Timeout=200;BigInt=1;NoWCHAR=1;Database=" + (root / "test.db").string(), 1s);
    }

    static void Add(AdoDb& to, int id) { to.Execute("INSERT INTO Cells (Id) VALUES (?)", {id}); }

    /// As another connection sees it.
    double Count() const { return NumNum(Open()->GetSqlCmd("SELECT COUNT(*) FROM Cells")); }

    std::unique_ptr<AdoDb> db = Open();
};

INSTANTIATE_TEST_SUITE_P(Both, Connections, Values(Engine::Embedded, Engine::Odbc));

TEST_P(Connections, GiveBackEveryKindOfValueAsItWas)
{
    const std::vector<ValueList> rows = {
        {1, 1LL << 40, -0.125, "Żółć'); DROP TABLE Cells; -- ? 🍾  ", 2026y / 12 / 5, Binary{{"\0'\xFF", 3}}},
        {2, 0, 0.0, "", 1900y / 1 / 1, Binary{}},
        {3, Null(), Null(), Null(), Null(), Null()},
        {4, -1, 1e15, Repeated("żaba", 20'000), 9999y / 12 / 31, Binary{Noise(90'000)}},
    };
    for (const auto& row : rows)
        db->Execute("INSERT INTO Cells VALUES (?,?,?,?,?,?)", row);

    const auto result = db->Execute("SELECT * FROM Cells ORDER BY Id");
    EXPECT_THAT(result.fields, ElementsAre("Id", "Whole", "Fraction", "Słowa", "Day", "Bytes"));
    ASSERT_THAT(result.rows, SizeIs(rows.size()));
    for (size_t i = 0; i < rows.size(); ++i)
        EXPECT_THAT(result.rows[i], ElementsAreArray(rows[i])) << "row " << i + 1;
    EXPECT_EQ(db->GetSqlCmd("SELECT Id FROM Cells WHERE Słowa LIKE 'Żółć''%'"), Value(1));
    EXPECT_EQ(db->GetSqlCmd("SELECT Id FROM Cells WHERE Id = 99"), Value());
}

TEST_P(Connections, SayWhyAStatementFailsAndGoOn)
{
    Add(*db, 1);
    EXPECT_THAT([&] { db->Execute("SELECT * FROM Półka"); }, ThrowsMessage<DatabaseError>(HasSubstr("Półka")));
    EXPECT_THAT([&] { Add(*db, 1); }, ThrowsMessage<DatabaseError>(HasSubstr("UNIQUE")));
    EXPECT_THROW(db->Execute("DELETE FROM Cells WHERE Id = ?"), DatabaseError);
    EXPECT_THROW(db->Execute("SELECT 1; DELETE FROM Cells"), DatabaseError);

    std::jthread([&] { Add(*db, 2); }).join();
    EXPECT_EQ(Count(), 2);
}

TEST_P(Connections, CountTheRowsThatAStatementChanged)
{
    for (const int id : {1, 2, 3})
        Add(*db, id);
    EXPECT_EQ(db->Execute("UPDATE Cells SET Whole = 7 WHERE Id >= ?", {2}).changed, 2);
    EXPECT_EQ(db->Execute("UPDATE Cells SET Whole = 8 WHERE Id = 99").changed, 0);
    EXPECT_EQ(db->Execute("DELETE FROM Cells WHERE Whole = 7").changed, 2);
    EXPECT_EQ(db->Execute("SELECT * FROM Cells").changed, 0);
}

TEST_P(Connections, CommitAllOfATransactionOrNothing)
{
    db->InTransaction([&] {
        Add(*db, 1);
        Add(*db, 2);
        EXPECT_EQ(Count(), 0);
    });
    EXPECT_EQ(Count(), 2);

    const auto failsHalfWay = [&] {
        Add(*db, 3);
        Add(*db, 1);
    };
    EXPECT_THROW(db->InTransaction(failsHalfWay), DatabaseError);
    EXPECT_EQ(Count(), 2);

    Add(*db, 4);
    EXPECT_EQ(Count(), 3) << "statements no longer commit by themselves";
}

TEST_P(Connections, GiveUpOnALockAfterTheTimeOut)
{
    const auto other = Open();
    db->InTransaction([&] {
        Add(*db, 1);
        EXPECT_THAT([&] { other->InTransaction([&] { Add(*other, 2); }); },
                    ThrowsMessage<DatabaseError>(HasSubstr("locked")));
    });
    Add(*other, 3);
    EXPECT_EQ(Count(), 2);
}

using Embedded = SiteTest;

TEST_F(Embedded, IsCreatedOnceAndCountsRightWithManyWritersAtOnce)
{
    constexpr int kWriters = 6;
    constexpr int kTurns = 5;
    const DatabaseLogin login{.Host = "Embedded", .Baza = "data\\erp.db"};
    fs::create_directory(root / "DATA");
    {
        std::vector<std::jthread> writers;
        for (int writer = 0; writer < kWriters; ++writer) {
            writers.emplace_back([&] {
                const auto db = OpenDatabase(login, root);
                const auto addNext = [&] {
                    const auto last = NumNum(db->GetSqlCmd("SELECT MAX(Id) FROM KatAn"));
                    db->Execute("INSERT INTO KatAn (Id) VALUES (?)", {last + 1});
                };
                for (int turn = 0; turn < kTurns; ++turn)
                    db->InTransaction(addNext);
            });
        }
    }
    EXPECT_TRUE(Has("DATA/erp.db"));
    EXPECT_EQ(NumNum(OpenDatabase(login, root)->GetSqlCmd("SELECT MAX(Id) FROM KatAn")), kWriters * kTurns);
}

TEST_F(Embedded, SaysWhyItCannotBeOpenedAndSparesAFileThatIsNoDatabase)
{
    Write("order.xml", Repeated("<DOKUMENT/>", 100));
    const std::pair<DatabaseLogin, const char*> cases[] = {
        {{}, "no Host"},
        {{.Host = "embedded"}, "unable to open"},
        {{.Host = "embedded", .Baza = "nowhere/erp.db"}, "nowhere/erp.db: unable to open"},
        {{.Host = "embedded", .Baza = "Q:\\erp.db"}, "Q: is not mapped"},
        {{.Host = "embedded", .Baza = "order.xml"}, "not a database"},
    };
    for (const auto& one : cases)
        EXPECT_THAT([&] { OpenDatabase(one.first, root); }, ThrowsMessage<DatabaseError>(HasSubstr(one.second)));
    EXPECT_EQ(FilesIn(root), (Files{{"order.xml", Repeated("<DOKUMENT/>", 100)}}));
}

} // namespace
} // namespace kalvero
