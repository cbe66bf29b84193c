// The columns that the demand monitor's lists show, and what they show of a row.

#include "demand_fixture.h"

#include "demand/demand_columns.h"

namespace kalvero {
namespace {

using namespace testing;

Lines InSight(const BrowseColumns& columns)
{
    Lines captions;
    for (const auto& column : columns) {
        if (!column.hidden)
            captions.push_back(column.xCaption);
    }
    return captions;
}

std::string Cell(const BrowseColumns& columns, std::string_view caption, size_t recNo)
{
    const auto column = std::ranges::find(columns, caption, &BrowseColumn::xCaption);
    return column == columns.end() ? "(none)" : column->bValue(recNo);
}

TEST_F(DemandTest, ShowTheColumnsOfEachList)
{
    auto demands = Upper();
    EXPECT_THAT(InSight(DemandColumns(ColumnSet::Demands, demands, publics, session.xRoundIl)),
                ElementsAre("Zlecenie", "Data", "Indeks", "Nazwa", "Partia produkowana", "Magazyn", "Ilość", "Stan",
                            "Partia", "Gł", "Ilość wypr."));
    EXPECT_THAT(DemandColumns(ColumnSet::Demands, demands, publics, session.xRoundIl), SizeIs(11 + 27 + 2));
    publics.xPrdTyp = "L";
    EXPECT_THAT(InSight(DemandColumns(ColumnSet::Demands, demands, publics, session.xRoundIl)),
                IsSupersetOf({"Zawartość API", "Jm"}));

    auto settlements = Lower();
    EXPECT_THAT(InSight(DemandColumns(ColumnSet::Settlements, settlements, publics, session.xRoundIl)),
                ElementsAre("Zlecenie", "Data", "Indeks", "Nazwa", "Magazyn", "Partia produkowana", "Normatyw",
                            "Wydano", "Do wydania", "Do zwrotu", "Stan", "Partia", "Gł", "Ilość wypr."));

    auto bottles = Upper(true);
    EXPECT_THAT(InSight(DemandColumns(ColumnSet::Bottles, bottles, publics, session.xRoundIl)),
                ElementsAre("Zlecenie", "Data", "Indeks", "Nazwa", "Ilość", "Wydano", "Zwrócono", "Do wydania",
                            "Stłuczka", "Waga (gr)", "Waga stłuczki", "Przyjęto"));
}

TEST_F(DemandTest, ShowAReportsBottlesAndCulletAsQuantitiesAndWeights)
{
    auto bottles = Upper(true);
    bottles.SortAdo("NrZlec");
    const auto columns = DemandColumns(ColumnSet::Bottles, bottles, publics, session.xRoundIl);
    // ZP/102/26: 5400 made, 40 broken, 5000 issued; a hundred bottles weigh 38.5.
    EXPECT_EQ(Cell(columns, "Data", 2), "15.12.2026");
    EXPECT_EQ(Cell(columns, "Do wydania", 2), "440,000");
    EXPECT_EQ(Cell(columns, "Waga (gr)", 2), "38,50");
    EXPECT_EQ(Cell(columns, "Waga stłuczki", 2), "15,40");
    EXPECT_EQ(Cell(columns, "Przyjęto", 1), "12,600");

    auto demands = Upper();
    const auto demandColumns = DemandColumns(ColumnSet::Demands, demands, publics, session.xRoundIl);
    session.xRoundIl = 1;
    EXPECT_EQ(Cell(demandColumns, "Ilość pozostała", 1), "3 000,0") << "Lp 3: 8000 demanded, 5000 issued";
    EXPECT_EQ(Cell(demandColumns, "Gł", 2), "TAK");
    EXPECT_EQ(Cell(demandColumns, "Nazwa", 0), "") << "the blank row of an empty list";
}

} // namespace
} // namespace kalvero
