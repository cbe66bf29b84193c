// Which rows the storekeeper's lists hold. The answers are worked out by hand from tools/sample_plant.sql.

#include "demand_fixture.h"

#include "platform/os/text.h"
#include "support/real_servers.h"

namespace kalvero {
namespace {

using namespace testing;

TEST_F(DemandTest, ListsTheOpenDemandsAndTheSettlementsOfTheUsersWarehouses)
{
    EXPECT_THAT(Shown(Upper(), {"Lp", "Stan", "KrajOp", "FirmaOp", "PartProd", "DataRoz"}),
                ElementsAre("3|84000|Włochy||W261214|2026-12-14", "4|180|Polska||N261215|2026-12-15",
                            "5|3200|Polska||N261215|2026-12-15", "6|6500|Polska|Źródlanka|W261214|2026-12-14",
                            "7|84000|Włochy||N261215|2026-12-15", "10|3200|Polska||P261215|2026-12-15"));
    EXPECT_THAT(Shown(Lower(), {"Lp", "IdZlec", "IloscRw", "Stan"}),
                ElementsAre("1|1|0|2450.5", "2|1|0|52800", "3|1|0|84000", "4|1|0|312.4", "5|2|0|410", "6|2|0|15000",
                            "8|3|0|52800", "9|4|0|2400"));
    EXPECT_THAT(Shown(Upper(true), {"NrZlec", "DataR", "Ilosc", "Ilosc2", "IloscW", "IloscS", "IndeksB", "Mn"}),
                UnorderedElementsAre("ZP/101/26|2026-12-01|12000|90|12000|12.6|76B033|21",
                                     "ZP/102/26|2026-12-15|5400|40|5000|0|76B070|38.5",
                                     "ZP/103/26|2026-12-15|3000|0|0|0|76B033|21",
                                     "ZP/104/26|2026-12-15|400|3|0|0|76B050|0"));
}

TEST_F(DemandTest, AdmitsTheOrderStatusesThatTheProductionSettingsAskFor)
{
    // The sample plant's demand 11 is of a planned order (status 0); 12 is of an order of status 6.
    Sql("INSERT INTO PrdZlec (IdZlec, NrZlec, Indeks, Status) VALUES (6, 'ZP/106/26', '10S001', 6);"
        "INSERT INTO PrdAlert (Lp, IdZlec, NrZlec, DataP, Indeks, Nazwa, IdMagaz, Ilosc, IloscRw) VALUES "
        "(12, 6, 'ZP/106/26', '2026-12-22', '20K001', N'Koncentrat jabłkowy', '01SU', 660, 0);");
    const struct {
        bool xPrdMonP;
        bool xPrdMonZ;
        Lines admitted;
    } cases[] = {{false, false, {}}, {true, false, {"11"}}, {false, true, {"12"}}, {true, true, {"11", "12"}}};
    for (const auto& [xPrdMonP, xPrdMonZ, admitted] : cases) {
        publics.xPrdMonP = xPrdMonP;
        publics.xPrdMonZ = xPrdMonZ;
        // The list is in the order of Lp, so the admitted demands come after those of orders in production.
        Lines rows{"3", "4", "5", "6", "7", "10"};
        rows.insert(rows.end(), admitted.begin(), admitted.end());
        EXPECT_EQ(Shown(Upper(), {"Lp"}), rows) << xPrdMonP << xPrdMonZ;
    }
}

TEST_F(DemandTest, PutsNothingInPlaceOfTheMarkerWithoutASavedFilter)
{
    const auto queries = monitor.Queries(*session.xoAdo, false);
    EXPECT_EQ(queries.upperFilter, "");
    EXPECT_THAT(
        WithFilter(queries.upper, queries.upperFilter),
        EndsWith(" AND (IdMagaz='01SU' OR IdMagaz='02OP' OR IdMagaz='03WG' OR IdMagaz='09MO')\r\n ORDER BY Lp"));
    EXPECT_THAT(queries.settlement, HasSubstr("PrdRozl.Indeks=Towary.Kod AND (IDMAGAZ='01SU' OR IDMAGAZ='02OP'"));
}

TEST_F(DemandTest, MatchesWarehouseCodesAndUserNamesWithQuotes)
{
    Sql("INSERT INTO Magazyn (Kod, Nazwa) VALUES ('0''Q', N'Magazyn z apostrofem');"
        "INSERT INTO Uprawn ([User], Obiekt, Kod, Prawa) VALUES ('o''brien', 'MAGAZYN', '0''Q', '11');"
        "UPDATE PrdAlert SET IdMagaz='0''Q' WHERE Lp=5;");
    session.xUser = "o'brien";
    EXPECT_THAT(Shown(Upper(), {"Lp", "IdMagaz"}), ElementsAre("5|0''Q"));
}

TEST_F(DemandTest, ShowsNothingToAUserWithoutRights)
{
    session.xUser = "gość";
    const auto queries = monitor.Queries(*session.xoAdo, false);
    EXPECT_THAT(queries.upper, HasSubstr("IdMagaz='XXX!!XXX'"));
    EXPECT_EQ(Upper().LastRec(), 0);
    EXPECT_EQ(Lower().LastRec(), 0);
    EXPECT_EQ(Upper(true).LastRec(), 0);
}

TEST_F(DemandTest, NarrowsEachListByItsOwnSavedFilter)
{
    session.UserVar.Store({{"Monitor_Sur1__Set2", "TAK"},
                           {"Monitor_Sur1__Kod2", "ZAM"},
                           {"Monitor_Sur2__Set6", "TAK"},
                           {"Monitor_Sur2__Kod6", "76"}});
    EXPECT_THAT(Shown(Upper(), {"Lp"}), ElementsAre("3", "6", "7"));
    EXPECT_THAT(Shown(Lower(), {"Lp"}), ElementsAre("2", "6", "8", "9"));
}

// One test a query, so that the slow parser takes them side by side.
class DemandQueryText : public TestWithParam<std::string (*)()> {};

TEST_P(DemandQueryText, IsTsqlThatAnIndependentParserAccepts)
{
    EXPECT_EQ(TsqlErrors({GetParam()()}), "");
}

const std::vector<std::string> kSomeWarehouses = {"01SU", "02OP"};

INSTANTIATE_TEST_SUITE_P(
    DemandQueries, DemandQueryText,
    Values(
        [] {
            const auto filter = " AND PrdAlert.Indeks LIKE '75%' AND PrdZlec.DataRoz>='2026-12-15'";
            return WithFilter(DemandQuery(WarehouseCondition(kSomeWarehouses, "IdMagaz", true), true, true), filter);
        },
        [] { return WithFilter(BottleQuery(WarehouseCondition(kSomeWarehouses, "IdMagaz", true)), ""); },
        [] { return WithFilter(SettlementQuery(WarehouseCondition(kSomeWarehouses, "IDMAGAZ", false)), ""); }));

} // namespace
} // namespace kalvero
