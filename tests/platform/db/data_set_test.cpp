// Data sets over the sample plant: their fields, order, filter and reload, and the working tables.

#include "plant_fixture.h"

namespace kalvero {
namespace {

using namespace testing;
using namespace std::chrono;
using DataSets = PlantTest;

TEST_F(DataSets, FieldsIgnoreCaseTheFirstOfTwoWinsAndPastTheEndAllAreBlank)
{
    auto data = Query("SELECT Nazwa,DataP,Ilosc,Glowny,'other' AS NAZWA,MAX(DataP) AS Last FROM PrdAlert WHERE Lp=4");
    const auto read = [&] {
        const auto row = data.Current();
        return std::tuple(row.Text("nazwa"), row.Date("DATAP"), row.Date("Last"), row.Number("ilosc"),
                          row.Flag("Glowny"));
    };
    EXPECT_THAT(read(), FieldsAre("Żurawina, koncentrat", 2026y / 12 / 15, 2026y / 12 / 15, 148.5, true));
    EXPECT_TRUE(data.IsField("LAST"));
    EXPECT_FALSE(data.IsField("DataR"));
    EXPECT_THROW(data.Current().Get("DataR"), DatabaseError);

    const auto blank = FieldsAre("", std::nullopt, std::nullopt, 0, false);
    data.Skip();
    data.Skip();
    EXPECT_THAT(std::pair(data.Eof(), data.RecNo()), Pair(true, 2));
    EXPECT_THAT(read(), blank);

    data.Reload("SELECT *,DataP AS Last FROM PrdAlert WHERE Lp=0");
    data.GoTop();
    EXPECT_TRUE(data.Eof());
    EXPECT_THAT(read(), blank);
}

TEST_F(DataSets, SortByEachKindOfFieldAndKeepTheOrderOfEquals)
{
    const std::pair<const char*, Lines> cases[] = {
        {"Nazwa", {"9", "5", "10", "7", "6", "8", "4"}},
        {"Ilosc", {"10", "4", "8", "5", "9", "6", "7"}},
        {"Partia, Nowhere,Indeks", {"5", "10", "9", "7", "6", "4", "8"}},
        {"DataP,NrZlec", {"6", "4", "5", "7", "8", "9", "10"}},
    };
    auto data = Query("SELECT * FROM PrdAlert WHERE Lp BETWEEN 4 AND 10 ORDER BY Lp");
    for (const auto& [fields, order] : cases) {
        data.GoTo(3);
        data.SortAdo(fields);
        EXPECT_EQ(Shown(data, {"Lp"}), order) << fields;
        EXPECT_EQ(data.RecNo(), 1);
    }
}

TEST_F(DataSets, FilterByAPatternOnAFieldThatTheyHave)
{
    db->Execute("UPDATE PrdKlas SET Nazwa='Rozlew d''Or',Magazyn=NULL WHERE IdKlas=1");
    const std::pair<const char*, Lines> cases[] = {
        {"nazwa like '%WÓD%'", {"2"}},  {"Nazwa LIKE 'Rozlew d''%'", {"1"}},
        {"Nazwa LIKE 'Nalewki %'", {}}, {"Magazyn LIKE '%%'", {"2", "3"}},
        {"", {"1", "2", "3"}},          {"Nowhere LIKE 'a%'", {"1", "2", "3"}},
    };
    auto data = DataSet::OfTable(*db, "PrdKlas");
    for (const auto& [condition, rows] : cases) {
        data.FiltrAdo(condition);
        EXPECT_EQ(Shown(data, {"IdKlas"}), rows) << condition;
    }
    EXPECT_THROW(data.FiltrAdo("IdKlas>1"), DatabaseError);
}

TEST_F(DataSets, ReloadRunsTheLastQueryThatWorkedAndKeepsOrderFilterAndPlace)
{
    auto data = Query("SELECT * FROM Towary");
    data.cSql = "the template";
    data.FiltrAdo("Kod LIKE '7%'");
    data.SortAdo("Nazwa");
    data.Reload("SELECT Nazwa,Kod FROM Towary WHERE KrajWg<>'CZ'");
    const Lines before = {"74B050", "76B050", "76B070", "75K001", "75L001"};
    EXPECT_EQ(Shown(data, {"Kod"}), before);

    data.GoTo(5);
    const auto bottles = data.Select([](const Row& row) { return row.Text("Kod").starts_with("76"); });
    db->Execute("DELETE FROM Towary WHERE GrupaT='SZK'");
    EXPECT_THAT([&] { data.Reload("SELECT * FROM Nowhere"); }, ThrowsMessage<DatabaseError>(HasSubstr("Nowhere")));
    EXPECT_EQ(Shown(data, {"Kod"}), before);
    EXPECT_EQ(data.RecNo(), 5);

    data.Reload();
    EXPECT_THAT(Shown(data, {"Kod"}), ElementsAre("74B050", "75K001", "75L001"));
    EXPECT_EQ(data.RecNo(), 3);
    EXPECT_EQ(data.cSql, "the template");
    ASSERT_THAT(bottles, SizeIs(2));
    EXPECT_EQ(bottles[1].Text("Nazwa"), "Butelka zielona 0,7 l");
}

TEST_F(DataSets, ValuesOfAQueryStayWithItOnReload)
{
    auto data = DataSet::DbAdo(*db, "SELECT Kod FROM Towary WHERE Kod LIKE ? ORDER BY Kod", {"76%"});
    EXPECT_THAT(Shown(data, {"Kod"}), ElementsAre("76B033", "76B050", "76B070"));
    db->Execute("DELETE FROM Towary WHERE Kod='76B050'");
    data.Reload();
    EXPECT_THAT(Shown(data, {"Kod"}), ElementsAre("76B033", "76B070"));
    data.Reload("SELECT Kod FROM Towary WHERE Kod=? OR Kod=?", {"it's", "80S005"});
    EXPECT_THAT(Shown(data, {"Kod"}), ElementsAre("80S005"));
}

TEST_F(DataSets, WorkingTablesOpenWhenAllAreThere)
{
    EXPECT_TRUE(
        OpenTmpBaza(*db, {"PrdAdt", "PrdRuch", "PrdKsAkc", "Raport", "PrdWolumen", "PrdStAkc", "PrdAdtOp", "Magazyn",
                          "PrdKonf", "PrdWyd", "PrdTypDok", "PrdKlas", "PartiePrn", "DokHead", "KatAn", "Printer"}));
    EXPECT_FALSE(OpenTmpBaza(*db, {"Towary", "Nowhere"}));
    EXPECT_THAT(LogLines(kDefaultLog), ElementsAre("Opening the table Nowhere : no such table: Nowhere"));
}

} // namespace
} // namespace kalvero
