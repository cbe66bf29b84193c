// Which reports the storekeeper's list holds, and what the check changes first. The answers are worked out by hand
// from tools/sample_plant.sql.

#include "report_fixture.h"

#include "monitor/saved_filter.h"
#include "support/real_servers.h"

namespace kalvero {
namespace {

using namespace testing;

TEST_F(ReportTest, ListsTheOpenReportsOfTheUsersWarehousesWithTheirOrdersAndItems)
{
    // Of a class that has no warehouse, of an order that is not there, of an item that is not there, and settled.
    Sql("INSERT INTO PrdRapProd (IdRap,IdZlec,NrZlec,KlasC,DataR,Indeks,Ilosc,Magazyn,DokPw) VALUES "
        "(7,2,'ZP/102/26',N'Nieznana','2026-12-15','10W001',10,NULL,NULL),"
        "(8,9,'ZP/999/26',N'Rozlew wód','2026-12-15','10W001',10,'03WG',0),"
        "(9,2,'ZP/102/26',N'Rozlew wód','2026-12-15','99X999',10,'03WG',0),"
        "(10,2,'ZP/102/26',N'Rozlew wód','2026-12-15','10W001',10,'03WG',7);");
    CheckWithoutWindow();
    EXPECT_THAT(Shown(List(), {"IdRap", "Magazyn", "KlasC", "Partia", "PartProd", "DataW", "MagZl", "IloscPw"}),
                ElementsAre("2|03WG|Rozlew soków|J261130|J261130|2027-12-01|03WG|2400",
                            "3|03WG|Rozlew wód|W261214|W261214|2028-06-15|03WG|NULL",
                            "4|03WG|Rozlew wód|W261214|W261214|2028-06-15|03WG|NULL",
                            "5|03WG|Rozlew soków|N261215|N261215|2027-09-15|03WG|NULL"));
    EXPECT_EQ(session.xoAdo->GetSqlCmd("SELECT Magazyn FROM PrdRapProd WHERE IdRap=7"), Value());
    EXPECT_EQ(session.xoAdo->GetSqlCmd("SELECT Magazyn FROM PrdRapZak WHERE IdRap=1"), Value("03WG"));
}

TEST_F(ReportTest, ComparesTheWarehouseWithEachOfTheUsersCodes)
{
    Sql("INSERT INTO Magazyn (Kod, Nazwa) VALUES ('0''Q', N'Magazyn z apostrofem');"
        "INSERT INTO Uprawn ([User], Obiekt, Kod, Prawa) VALUES "
        "('o''brien', 'MAGAZYN', '0''Q', '11'), ('jeden', 'MAGAZYN', '03WG', '11');"
        "UPDATE PrdRapProd SET Magazyn='0''Q' WHERE IdRap=4;");
    const struct {
        const char* xUser;
        const char* condition;
        Lines ids;
    } cases[] = {
        {"magazynier",
         " AND (PrdRapProd.Magazyn='01SU' OR PrdRapProd.Magazyn='02OP' OR PrdRapProd.Magazyn='03WG' OR "
         "PrdRapProd.Magazyn='09MO')\r\n",
         {"2", "3", "5"}},
        {"jeden", " AND (PrdRapProd.Magazyn='03WG')\r\n", {"2", "3", "5"}},
        {"o'brien", " AND (PrdRapProd.Magazyn='0''Q')\r\n", {"4"}},
        {"gość", " AND (PrdRapProd.Magazyn='XXX!!XXX')\r\n", {}},
    };
    for (const auto& [xUser, condition, ids] : cases) {
        SCOPED_TRACE(xUser);
        session.xUser = xUser;
        CheckWithoutWindow();
        // Without a saved filter, nothing stands in place of the marker.
        EXPECT_THAT(monitor.LastQuery(), EndsWith(std::string("ISNULL(PrdRapProd.DokPw,0)=0") + condition));
        EXPECT_THAT(monitor.ListQuery(*session.xoAdo).cSql, EndsWith(condition + std::string(kWhere)));
        EXPECT_EQ(Ids(List()), ids);
    }
}

TEST_F(ReportTest, NarrowsTheListByTheSavedFilterOfReports)
{
    session.UserVar.Store({{"Monitor_Wyb__Set6", "TAK"},
                           {"Monitor_Wyb__Kod6", "10W"},
                           {"Monitor_Sur1__Set6", "TAK"},
                           {"Monitor_Sur1__Kod6", "10S"}});
    CheckWithoutWindow();
    EXPECT_THAT(monitor.LastQuery(), EndsWith("\r\n AND PrdRapProd.Indeks LIKE '10W%'"));
    EXPECT_THAT(Ids(List()), ElementsAre("3", "4"));
}

TEST_F(ReportTest, DoesNothingWithoutItsWorkingTables)
{
    Sql("DROP TABLE PrdRapZak");
    CheckWithoutWindow();
    EXPECT_EQ(session.xoAdo->GetSqlCmd("SELECT Magazyn FROM PrdRapProd WHERE IdRap=5"), Value());
    EXPECT_EQ(monitor.LastQuery(), "");
}

TEST(ReportQueries, AreTsqlThatAnIndependentParserAccepts)
{
    const auto condition = WarehouseCondition({"01SU", "02OP"}, "PrdRapProd.Magazyn", true);
    EXPECT_EQ(TsqlErrors({WithFilter(ReportQuery(condition), " AND PrdRapProd.DataR>='2026-12-01'")}), "");
}

} // namespace
} // namespace kalvero
