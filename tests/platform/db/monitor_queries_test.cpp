// What the monitors ask of the database. The answers are worked out by hand from tools/sample_plant.sql.

#include "plant_fixture.h"
#include "platform/os/text.h"

namespace kalvero {
namespace {

using namespace testing;

class MonitorQueries : public PlantTest {
protected:
    /// Those of the user "magazynier".
    DataSet List(const std::string& name, std::string_view filter = "") const
    {
        const auto cSql = ReadFile(SourceDirectory() / "tests/platform/db/queries" / (name + ".sql"));
        return Query(ReplaceAll(ReplaceAll(cSql, "\n", "\r\n"), "##WHERE##", filter));
    }
};

TEST_F(MonitorQueries, WarehousesOfAUser)
{
    const auto data = Query("SELECT Kod FROM Magazyn (NOLOCK) WHERE ISNULL((SELECT Prawa FROM Uprawn (NOLOCK) WHERE "
                            "[User]=N'Magazynier' AND Obiekt='MAGAZYN' AND Kod=Magazyn.Kod),'') LIKE '_1%'");
    EXPECT_THAT(Shown(data, {"Kod"}), ElementsAre("01SU", "02OP", "03WG", "09MO"));
}

TEST_F(MonitorQueries, Demands)
{
    EXPECT_THAT(Shown(List("demands"), {"Lp", "Stan", "KrajOp", "FirmaOp", "PartProd", "DataRoz"}),
                ElementsAre("3|84000|Włochy||W261214|2026-12-14", "4|180|Polska||N261215|2026-12-15",
                            "5|3200|Polska||N261215|2026-12-15", "6|6500|Polska|Źródlanka|W261214|2026-12-14",
                            "7|84000|Włochy||N261215|2026-12-15", "10|3200|Polska||P261215|2026-12-15"));

    const auto filtered =
        List("demands", " AND ISNULL((SELECT GrupaT FROM Towary (NOLOCK) WHERE Kod=PrdAlert.Indeks),'') "
                        "IN ('zam','SOK') AND PrdAlert.IdMagaz IN ('02op') AND PrdAlert.Indeks LIKE '75k%'"
                        " AND PrdZlec.DataRoz>='2026-12-15' AND PrdZlec.DataRoz<='2026-12-31'");
    EXPECT_THAT(Shown(filtered, {"Lp"}), ElementsAre("7"));
}

TEST_F(MonitorQueries, Settlements)
{
    EXPECT_THAT(Shown(List("settlements"), {"Lp", "IdZlec", "IloscRw", "Stan"}),
                ElementsAre("1|1|0|2450.5", "2|1|0|52800", "3|1|0|84000", "4|1|0|312.4", "5|2|0|410", "6|2|0|15000",
                            "8|3|0|52800", "9|4|0|2400"));
}

TEST_F(MonitorQueries, BottlesAndCullet)
{
    const auto data = List("bottles", " AND PrdRapProd.Indeks LIKE '1%'");
    EXPECT_THAT(Shown(data, {"NrZlec", "DataR", "Ilosc", "Ilosc2", "IloscW", "IloscS", "IndeksB", "Mn"}),
                UnorderedElementsAre("ZP/101/26|2026-12-01|12000|90|12000|12.6|76B033|21",
                                     "ZP/102/26|2026-12-15|5400|40|5000|0|76B070|38.5",
                                     "ZP/103/26|2026-12-15|3000|0|0|0|76B033|21",
                                     "ZP/104/26|2026-12-15|400|3|0|0|76B050|0"));

    const auto order = db->GetSqlCmd("SELECT IdZlec FROM PrdZlec (NOLOCK) WHERE NrZlec='ZP/102/26'");
    const auto* bottleOf = "SELECT Indeks FROM PrdSpZl (NOLOCK) WHERE IdZlec=%1 AND Indeks LIKE '76%' AND Typ='S'";
    EXPECT_EQ(CharChar(db->GetSqlCmd(TransSql(bottleOf, {order}))), "76B070");
}

TEST_F(MonitorQueries, ReportsOnceTheirWarehousesAreFilledIn)
{
    for (const auto* table : {"PrdRapProd", "PrdRapZak"}) {
        db->Execute(TransSql("UPDATE %1 SET Magazyn=(SELECT Magazyn FROM PrdKlas (NOLOCK) WHERE Nazwa=%1.KlasC) "
                             "WHERE Magazyn IS NULL",
                             {table}));
    }
    EXPECT_THAT(Shown(List("reports"), {"IdRap", "IloscPW", "Partia", "DataW"}),
                UnorderedElementsAre("2|2400|J261130|2027-12-01", "3|NULL|W261214|2028-06-15",
                                     "4|NULL|W261214|2028-06-15", "5|NULL|N261215|2027-09-15"));
    EXPECT_EQ(CharChar(db->GetSqlCmd("SELECT Magazyn FROM PrdRapZak")), "03WG");
}

} // namespace
} // namespace kalvero
