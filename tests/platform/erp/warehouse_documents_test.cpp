// The built-in warehouse documents: the stock, numbers and settlements that each kind makes, and a failed write.

#include "platform/db/sql_text.h"
#include "platform/erp/warehouse_documents.h"
#include "platform/os/text.h"
#include "support/erp/session_fixture.h"
#include "support/real_servers.h"

#include <fmt/format.h>

#include <latch>
#include <thread>

namespace kalvero {
namespace {

using namespace testing;
using namespace std::chrono;

constexpr Day kToday = 2026y / 12 / 15;

PozDokMag Line(std::string cIndeks, std::string cKodMag, double nIlosc)
{
    return {.cIndeks = std::move(cIndeks), .cKodMag = std::move(cKodMag), .nIlosc = nIlosc};
}

PozDokMag ForOrder(PozDokMag line, std::string cNrZlec, std::optional<int64_t> nLp = {})
{
    line.cNrZlec = std::move(cNrZlec);
    line.nLp = nLp;
    return line;
}

/// As an issue action makes it from the demand list.
PozDokMag Demand(int64_t lp, double nIlosc)
{
    const struct {
        int64_t lp;
        const char *item, *warehouse, *order;
    } demands[] = {{1, "20K001", "01SU", "ZP/101/26"},
                   {3, "75K001", "02OP", "ZP/102/26"},
                   {6, "75L001", "02OP", "ZP/102/26"},
                   {7, "75K001", "02OP", "ZP/103/26"}};
    const auto& demand = *std::ranges::find_if(demands, [&](const auto& one) { return one.lp == lp; });
    return ForOrder(Line(demand.item, demand.warehouse, nIlosc), demand.order, lp);
}

PozDokMag Report(int64_t idRap, const char* cIndeks, double nIlosc)
{
    auto line = Line(cIndeks, "03WG", nIlosc);
    line.nIdRap = idRap;
    return line;
}

Lines Shown(const std::vector<PozDokMag>& lines)
{
    const auto optional = [](const auto& x) { return x ? fmt::format("{}", *x) : "-"; };
    Lines shown;
    for (const auto& line : lines) {
        shown.push_back(fmt::format("{}|{}|{}|{}|{}|{}|{}|{}", line.cIndeks, line.cKodMag, line.nIlosc,
                                    optional(line.nCena), optional(line.cNrZlec), optional(line.cPartia),
                                    optional(line.nIdPart), optional(line.nIdZlec)));
    }
    return shown;
}

class Documents : public SessionTest {
protected:
    int64_t Save(DokKind kind, std::vector<PozDokMag> lines, Day xData = kToday) const
    {
        return SaveDocument(db, kind, std::move(lines), session.xUser, xData);
    }

    /// Each row with "|" between its cells.
    Lines Rows(std::string_view cSql, const ValueList& values = {}) const
    {
        Lines rows;
        for (const auto& row : db.Execute(cSql, values).rows) {
            Lines cells;
            for (const auto& cell : row)
                cells.push_back(TransSql("%1", {cell}));
            rows.push_back(fmt::format("{}", fmt::join(cells, "|")));
        }
        return rows;
    }

    /// Two stations save the same document at the same moment. Each outcome is a new IdDok or a refusal.
    Lines SavedByTwoStations(DokKind kind, const PozDokMag& line)
    {
        std::latch ready(2);
        Lines outcomes(2);
        {
            std::vector<std::jthread> stations;
            for (auto& outcome : outcomes) {
                stations.emplace_back([&] {
                    const auto station = session.ConnectSql("station");
                    ready.arrive_and_wait();
                    try {
                        outcome = fmt::format("{}", SaveDocument(*station, kind, {line}, "magazynier", kToday));
                    } catch (const DocumentRefused& refusal) {
                        outcome = refusal.what();
                    }
                });
            }
        }
        return outcomes;
    }

    AdoDb& db = *session.xoAdo;
};

TEST_F(Documents, EachKindMovesTheStockItsWay)
{
    const struct {
        DokKind kind;
        const char *item, *warehouse;
        double quantity, after;
    } cases[] = {
        {DokKind::PW, "10S002", "03WG", 2900, 2900},
        {DokKind::ZM, "21C001", "01SU", 20.5, 3220.5},
        {DokKind::RW, "21C001", "01SU", 220.5, 3000},
        {DokKind::ZD, "76B050", "02OP", 2400, 0},
    };
    for (const auto& [kind, item, warehouse, quantity, after] : cases) {
        const auto idDok = Save(kind, {Line(item, warehouse, quantity)});
        EXPECT_EQ(Stock(item, warehouse), after) << KindText(kind);
        EXPECT_THAT(Rows("SELECT Typ,Lp,Indeks,Magazyn,Ilosc FROM DokHead,DokPoz "
                         "WHERE DokHead.IdDok=? AND DokPoz.IdDok=DokHead.IdDok",
                         {idDok}),
                    ElementsAre(fmt::format("{}|1|{}|{}|{}", KindText(kind), item, warehouse, quantity)));
    }
}

TEST_F(Documents, AreNumberedWithinTheirKindAndYearAndKeepTheLinesThatHaveAQuantity)
{
    const auto sugar = [](double quantity) { return Line("21C001", "01SU", quantity); };
    EXPECT_EQ(Save(DokKind::RW, {sugar(1), sugar(0), Line("75K001", "02OP", 2)}), 5);
    EXPECT_EQ(Save(DokKind::PW, {sugar(1)}), 6);
    EXPECT_EQ(Save(DokKind::ZM, {sugar(1)}), 7);
    EXPECT_EQ(Save(DokKind::RW, {sugar(1)}, 2027y / 1 / 4), 8);
    EXPECT_EQ(Save(DokKind::RW, {sugar(1)}, 2026y / 12 / 16), 9);

    EXPECT_THAT(Rows("SELECT * FROM DokHead WHERE IdDok>4 ORDER BY IdDok"),
                ElementsAre("5|RW|2026|3|2026-12-15|magazynier", "6|PW|2026|3|2026-12-15|magazynier",
                            "7|ZM|2026|1|2026-12-15|magazynier", "8|RW|2027|1|2027-01-04|magazynier",
                            "9|RW|2026|4|2026-12-16|magazynier"));
    EXPECT_THAT(Rows("SELECT Lp,Indeks,Ilosc FROM DokPoz WHERE IdDok=5 ORDER BY Lp"),
                ElementsAre("1|21C001|1", "2|75K001|2"));
}

TEST_F(Documents, IssueSettlesADemandWhenItIsDoneInFull)
{
    Save(DokKind::RW, {Demand(3, 1000)});
    EXPECT_THAT(Rows("SELECT IloscRw,DokRw FROM PrdAlert WHERE Lp=3"), ElementsAre("6000|0"));
    EXPECT_THAT(Rows("SELECT IloscW,Ilosc,IloscZ FROM PrdRozl WHERE Lp=7"), ElementsAre("6000|2000|0"));

    // Its second line issues what the first has settled.
    const auto idDok = Save(DokKind::RW, {Demand(3, 2000), Demand(3, 100)});
    EXPECT_THAT(Rows("SELECT IloscRw,DokRw FROM PrdAlert WHERE Lp=3"), ElementsAre(fmt::format("8100|{}", idDok)));
    EXPECT_THAT(Rows("SELECT Lp FROM PrdAlert WHERE ISNULL(DokRw,0)=0 AND NrZlec='ZP/102/26'"), ElementsAre("6"));
    EXPECT_THAT(Rows("SELECT IloscW,Ilosc,IloscZ FROM PrdRozl WHERE Lp=7"), ElementsAre("8100|0|100"));
    EXPECT_THAT(Rows("SELECT Lp,Cena,NrZlec,LpZap,IdRap FROM DokPoz WHERE IdDok=? ORDER BY Lp", {idDok}),
                ElementsAre("1|0.04|ZP/102/26|3|NULL", "2|0.04|ZP/102/26|3|NULL"));
    EXPECT_EQ(Stock("75K001", "02OP"), 84000 - 3100);
}

TEST_F(Documents, SettlementRowsFollowIssuesReturnsAndCullet)
{
    // From the settlement list, with the Lp of its row. The demand of that Lp, of another order, stays as it was.
    const auto issued = Save(DokKind::RW, {ForOrder(Line("76B033", "02OP", 90), "ZP/101/26", 2)});
    EXPECT_THAT(Rows("SELECT IloscW,Ilosc,IloscZ FROM PrdRozl WHERE Lp=2"), ElementsAre("12090|0|0"));
    EXPECT_THAT(Rows("SELECT IloscRw,DokRw FROM PrdAlert WHERE Lp=2"), ElementsAre("33.6|3"));
    EXPECT_THAT(Rows("SELECT Cena FROM DokPoz WHERE IdDok=?", {issued}), ElementsAre("0.31"));

    auto priced = ForOrder(Line("75K001", "02OP", 200), "ZP/101/26");
    priced.nCena = 0.05;
    const auto returned = Save(DokKind::ZM, {priced});
    EXPECT_THAT(Rows("SELECT IloscW,Ilosc,IloscZ FROM PrdRozl WHERE Lp=3"), ElementsAre("12000|0|0"));
    EXPECT_THAT(Rows("SELECT Cena FROM DokPoz WHERE IdDok=?", {returned}), ElementsAre("0.05"));

    // Received cullet counts below 0, and leaves the other quantities of its row alone.
    Save(DokKind::PW, {ForOrder(Line("80S005", "09MO", 5), "ZP/101/26")});
    EXPECT_THAT(Rows("SELECT IloscW,Ilosc,IloscZ FROM PrdRozl WHERE Lp=4"), ElementsAre("-17.6|0|0"));
    EXPECT_EQ(Stock("80S005", "09MO"), 317.4);
}

TEST_F(Documents, ReceiptSettlesAReportWhenItIsDoneInFull)
{
    const auto idDok = Save(DokKind::PW, {Report(2, "10S001", 2400), Report(3, "10W001", 1000)});
    EXPECT_THAT(Rows("SELECT IdRap,IloscPw,DokPw FROM PrdRapProd WHERE IdRap IN (2,3) ORDER BY IdRap"),
                ElementsAre(fmt::format("2|4800|{}", idDok), "3|1000|NULL"));
    EXPECT_THAT(Rows("SELECT IdRap FROM DokPoz WHERE IdDok=? ORDER BY Lp", {idDok}), ElementsAre("2", "3"));
    EXPECT_EQ(Stock("10S001", "03WG"), 9600 + 2400);
}

TEST_F(Documents, RefusalWritesNothing)
{
    const auto settled = ForOrder(Line("20K001", "01SU", 10), "ZP/101/26", 1);
    const struct {
        DokKind kind;
        std::vector<PozDokMag> lines;
        const char* message;
    } cases[] = {
        {DokKind::RW, {Line("21C001", "01SU", 0.00004)}, "Dokument nie ma żadnej pozycji z ilością."},
        {DokKind::PW,
         {Line("21C001", "01SU", 5), Line("20K001", "01SU", -1)},
         "Ilość towaru 20K001 w magazynie 01SU nie może wynosić -1."},
        {DokKind::PW,
         {Line("21C001", "01SU", 5), Line("99X001", "01SU", 1)},
         "Nie ma w kartotece towaru o indeksie \"99X001\"."},
        {DokKind::ZM, {Line("21C001", "05XX", 1)}, "Nie ma magazynu \"05XX\"."},
        // After the demand has been written.
        {DokKind::RW, {Demand(6, 8000)}, "Za mało towaru 75L001 w magazynie 02OP: na stanie 6500, potrzeba 8000."},
        {DokKind::RW,
         {Line("21D001", "01SU", 400), Line("21D001", "01SU ", 10.5)},
         "Za mało towaru 21D001 w magazynie 01SU: na stanie 410, potrzeba 410,5."},
        {DokKind::ZD, {Line("10S002", "03WG", 1)}, "Za mało towaru 10S002 w magazynie 03WG: na stanie 0, potrzeba 1."},
        {DokKind::RW,
         {Demand(3, 10), settled},
         "Zapotrzebowanie na 20K001 dla zlecenia ZP/101/26 zostało w międzyczasie rozliczone na innym stanowisku. "
         "Odśwież listę."},
        {DokKind::PW,
         {Report(2, "10S001", 10), Report(1, "10S001", 10)},
         "Raport produkcyjny 1 (10S001) został w międzyczasie przyjęty na innym stanowisku. Odśwież listę."},
        {DokKind::PW, {Report(99, "10S001", 10)}, "Nie ma raportu produkcyjnego 99."},
    };
    const auto before = Everything();
    for (const auto& [kind, lines, message] : cases) {
        EXPECT_THAT([&] { Save(kind, lines); }, ThrowsMessage<DocumentRefused>(message));
        EXPECT_EQ(Everything(), before) << message;
    }
}

TEST_F(Documents, AReportIsReceivedNoFurtherThanWhatRemains)
{
    // Another station received a part since this one read the report, or a document names it twice.
    Save(DokKind::PW, {Report(3, "10W001", 1000)});
    const auto before = Everything();
    const struct {
        std::vector<PozDokMag> lines;
        const char* message;
    } refused[] = {
        {{Report(3, "10W001", 3000)},
         "Z raportu produkcyjnego 3 (10W001) pozostało do przyjęcia 2000, a nie 3000. Odśwież listę."},
        {{Report(3, "10W001", 2000), Report(3, "10W001", 0.5)},
         "Z raportu produkcyjnego 3 (10W001) pozostało do przyjęcia 0, a nie 0,5. Odśwież listę."},
    };
    for (const auto& [lines, message] : refused) {
        EXPECT_THAT([&] { Save(DokKind::PW, lines); }, ThrowsMessage<DocumentRefused>(message));
        EXPECT_EQ(Everything(), before) << message;
    }
    const auto idDok = Save(DokKind::PW, {Report(3, "10W001", 2000)});
    EXPECT_THAT(Rows("SELECT IloscPw,DokPw FROM PrdRapProd WHERE IdRap=3"), ElementsAre(fmt::format("3000|{}", idDok)));
}

TEST_F(Documents, FailedWriteUndoesTheWholeDocument)
{
    const auto before = Everything();
    for (const auto* write :
         {"INSERT ON DokHead", "INSERT ON DokPoz", "UPDATE ON PrdAlert", "UPDATE ON PrdRozl", "UPDATE ON StanyMag"}) {
        db.Execute(fmt::format("CREATE TRIGGER Fails AFTER {} BEGIN SELECT RAISE(ABORT,'disk I/O error'); END", write));
        EXPECT_THAT([&] { Save(DokKind::RW, {Demand(3, 1000)}); },
                    ThrowsMessage<DatabaseError>(HasSubstr("disk I/O error")));
        EXPECT_EQ(Everything(), before) << write;
        db.Execute("DROP TRIGGER Fails");
    }
    EXPECT_EQ(Save(DokKind::RW, {Demand(3, 1000)}), 5);
}

TEST_F(Documents, QuantitiesDoNotDrift)
{
    Sql("INSERT INTO PrdAlert (Lp,IdZlec,NrZlec,Indeks,IdMagaz,Ilosc,IloscRw,Cena) "
        "VALUES (12,3,'ZP/103/26','20K002','02OP',0.3,0,31.5)");
    Save(DokKind::PW, {Line("20K002", "02OP", 0.1)});
    Save(DokKind::PW, {Line("20K002", "02OP", 0.2)});
    EXPECT_EQ(Stock("20K002", "02OP"), 0.3);

    const auto part = [](double quantity) { return ForOrder(Line("20K002", "02OP", quantity), "ZP/103/26", 12); };
    const auto idDok = Save(DokKind::RW, {part(0.1), part(0.2)});
    EXPECT_EQ(Stock("20K002", "02OP"), 0);
    EXPECT_EQ(NumNum(db.GetSqlCmd("SELECT IloscRw FROM PrdAlert WHERE Lp=12")), 0.3);
    EXPECT_EQ(NumNum(db.GetSqlCmd("SELECT DokRw FROM PrdAlert WHERE Lp=12")), idDok);
}

TEST_F(Documents, CodesMayHoldQuotes)
{
    Sql("INSERT INTO Towary (Kod,Nazwa) VALUES ('7''Q',N'Kapsel \"O''Neill\"');"
        "INSERT INTO Magazyn (Kod,Nazwa) VALUES ('O''M',N'Magazyn');");
    Save(DokKind::PW, {Line("7'Q", "O'M", 5)});
    Save(DokKind::RW, {ForOrder(Line("7'Q", "O'M", 3), "ZP/'1")});
    EXPECT_EQ(Stock("7'Q", "O'M"), 2);
    EXPECT_THAT(Shown(IssuedBatches(db, "ZP/'1", "7'Q")), ElementsAre("7'Q|O'M|3|-|ZP/'1|-|-|-"));
}

TEST_F(Documents, OnlyOneOfTwoStationsIssuesADemand)
{
    EXPECT_THAT(SavedByTwoStations(DokKind::RW, Demand(7, 9000)),
                UnorderedElementsAre("5", HasSubstr("zostało w międzyczasie rozliczone")));
    EXPECT_THAT(Rows("SELECT IloscRw,DokRw FROM PrdAlert WHERE Lp=7"), ElementsAre("9000|5"));
    EXPECT_EQ(Stock("75K001", "02OP"), 84000 - 9000);
    EXPECT_THAT(Rows("SELECT IdDok FROM DokHead WHERE IdDok>4"), ElementsAre("5"));
}

TEST_F(Documents, OnlyOneOfTwoStationsReceivesAReport)
{
    const double before = Stock("10W001", "03WG");
    EXPECT_THAT(SavedByTwoStations(DokKind::PW, Report(3, "10W001", 3000)),
                UnorderedElementsAre("5", HasSubstr("został w międzyczasie przyjęty")));
    EXPECT_THAT(Rows("SELECT IloscPw,DokPw FROM PrdRapProd WHERE IdRap=3"), ElementsAre("3000|5"));
    EXPECT_EQ(Stock("10W001", "03WG"), before + 3000);
    EXPECT_THAT(Rows("SELECT IdDok FROM DokHead WHERE IdDok>4"), ElementsAre("5"));
}

TEST_F(Documents, BatchesOutWithAnOrderAreItsIssuesLessItsReturns)
{
    auto batch = [](const char* partia, std::optional<int64_t> idPart, double quantity) {
        auto line = ForOrder(Line("20K001", "01SU", quantity), "ZP/101/26");
        line.cPartia = partia;
        line.nIdPart = idPart;
        return line;
    };
    Save(DokKind::ZM, {batch("K2609", 41, 60), ForOrder(Line("75K001", "02OP", 12200), "ZP/101/26")});
    auto priced = batch("K2611", {}, 100);
    priced.nCena = 8.1;
    Save(DokKind::RW, {priced});

    const Lines concentrate = {"20K001|01SU|100|8.1|ZP/101/26|K2611|-|-", "20K001|01SU|600|7.8|ZP/101/26|K2609|41|1"};
    EXPECT_THAT(Shown(IssuedBatches(db, "ZP/101/26", {})),
                ElementsAre(concentrate[0], concentrate[1], "76B033|02OP|12000|0.31|ZP/101/26|-|-|1"));
    EXPECT_EQ(Shown(IssuedBatches(db, "ZP/101/26 ", "20K001")), concentrate);
    EXPECT_THAT(IssuedBatches(db, "ZP/105/26", {}), IsEmpty());
}

/// Hands every statement on, and keeps its text as SQL Server would be sent it.
class RecordingDb : public AdoDb {
public:
    explicit RecordingDb(AdoDb& db) : db_(db) {}

    Lines texts;

private:
    ResultSet Run(std::string_view cSql, const ValueList& values) override
    {
        texts.push_back(ReplaceAll(cSql, "?", "@P1"));
        return db_.Execute(cSql, values);
    }

    AdoDb& db_;
};

TEST_F(Documents, StatementsAreValidTsql)
{
    RecordingDb recording(db);
    const auto save = [&](DokKind kind, const std::vector<PozDokMag>& lines) {
        SaveDocument(recording, kind, lines, "magazynier", kToday);
    };
    save(DokKind::RW, {Demand(3, 10)});
    save(DokKind::PW, {Report(3, "10W001", 10)});
    EXPECT_THAT([&] { save(DokKind::RW, {Line("10S002", "03WG", 1)}); }, Throws<DocumentRefused>());
    IssuedBatches(recording, "ZP/101/26", "20K001");
    for (const auto* write : {"UPDLOCK", "UPDATE PrdAlert", "UPDATE PrdRozl", "UPDATE PrdRapProd", "UPDATE StanyMag"})
        EXPECT_THAT(recording.texts, Contains(HasSubstr(write)));
    EXPECT_EQ(TsqlErrors(recording.texts), "");
}

} // namespace
} // namespace kalvero
