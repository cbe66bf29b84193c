// What the production-report list shows, and what its menu offers.

#include "report_fixture.h"

#include "production/report_choice.h"
#include "production/report_columns.h"
#include "production/report_menu.h"

namespace kalvero {
namespace {

using namespace testing;

class ReportColumns : public ReportTest {
protected:
    DataSet Checked()
    {
        CheckWithoutWindow();
        return List();
    }

    /// A column's value in the list's first row, found by its place.
    std::string Value(const BrowseColumns& columns, size_t place) const { return columns[place].bValue(1); }

    DataSet data = Checked();
    ReportMarks aSel;
};

TEST_F(ReportColumns, ShowTheReportAndHideTheItemAndOrder)
{
    const auto columns = kalvero::ReportColumns(data, aSel, session.xRoundIl);
    Lines shown, hidden;
    for (const auto& column : columns)
        (column.hidden ? hidden : shown).push_back(column.xCaption);
    EXPECT_THAT(shown, ElementsAre("", "Zlecenie", "Rodzaj", "Data", "Indeks", "Nazwa", "Ilość", "Magazyn", "Partia",
                                   "Data ważności"));
    EXPECT_THAT(hidden,
                ElementsAre("Typ kart.", "Grupa Tow.", "Grupa Towarowa", "Kraj", "Kraj wyrobu", "Firma", "Znak firmowy",
                            "Kod", "Indeks produktu", "Nazwa produktu", "Data wpr.", "Data roz.", "Data roz. (P)",
                            "Data zak.", "Data zak. (P)", "Czas roz.", "Czas roz. (P)", "Czas zak.", "Czas zak. (P)",
                            "Status zlecenia", "Rodzaj", "Data waż.", "Typ zl.", "Typ dok.", "Rok", "Mag. Prod.",
                            "Data wypr.", "Ilość przyjęta", "Ilość pozostała"));

    // Report 2 of ZP/101/26: 4800 made, 2400 received.
    ASSERT_EQ(columns.size(), 39);
    EXPECT_EQ(Value(columns, 30), Value(columns, 2)) << "Rodzaj";
    EXPECT_EQ(Value(columns, 31), Value(columns, 9)) << "Data waż.";
    EXPECT_EQ(Value(columns, 35), "03WG");
    EXPECT_EQ(Value(columns, 37), "2 400,000");
    EXPECT_EQ(Value(columns, 38), "2 400,000");
}

TEST_F(ReportColumns, MarkEachMarkedReport)
{
    const auto columns = kalvero::ReportColumns(data, aSel, session.xRoundIl);
    aSel.Add(ReportId(data.At(2)));
    EXPECT_EQ(columns[0].dataLink(1), Icon::Unmarked);
    EXPECT_EQ(columns[0].dataLink(2), Icon::Marked);
}

TEST_F(ReportColumns, TheMenuShowsTheQueryOnlyToProgrammersAndTesters)
{
    MonitorList list{data, [] {}, [] {}, [] {}};
    const ActionContext a{ctx, *session.xoAdo, nullptr, list};
    const auto captions = [&](const std::string& scSql) {
        Lines shown;
        for (const auto& entry : HelpDaneProd(a, aSel, scSql))
            shown.push_back(entry.caption.empty() ? "-" : entry.caption);
        return shown;
    };
    const Lines plain = {"Przyjmij na stan",
                         "Przyjmij wszystko z tego dnia",
                         "Przyjmij wszystko z tego dnia dla tego indeksu",
                         "Przyjmij wszystko dla tego indeksu",
                         "Przyjmij wszystkie zaznaczone pozycje",
                         "-",
                         "Filtr",
                         "-",
                         "Zaznacz wszystko z tego dnia",
                         "Zaznacz wszystko z tego dnia dla tego indeksu",
                         "Zaznacz wszystko dla tego indeksu",
                         "-",
                         "Definiuj kolumny"};
    auto withQuery = plain;
    withQuery.insert(withQuery.end() - 2, {"-", "Pokaż zapytanie SQL"});

    EXPECT_EQ(captions("SELECT 1"), plain);
    publics.xProgramer = true;
    EXPECT_EQ(captions("SELECT 1"), withQuery);
    EXPECT_EQ(captions(""), plain);
    publics.xProgramer = false;
    publics.xTest = true;
    EXPECT_EQ(captions("SELECT 1"), withQuery);
}

} // namespace
} // namespace kalvero
