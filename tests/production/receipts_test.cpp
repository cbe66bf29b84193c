// Marking reports and receiving them: which reports each way takes, and what a saved or a refused document leaves.

#include "report_fixture.h"

#include "platform/os/text.h"
#include "production/receipts.h"
#include "production/report_choice.h"

#include <fmt/format.h>

namespace kalvero {
namespace {

using namespace testing;

class Receipts : public ReportTest {
protected:
    /// The list of the check, with two more reports.
    DataSet Prepared()
    {
        // Beside report 4 of the water: one whose item is stored with a blank, and one of an item that only begins
        // with the water's code.
        Sql("INSERT INTO Towary (Kod,Nazwa) VALUES ('10W0011',N'Woda źródlana 1,5 l');"
            "INSERT INTO PrdRapProd (IdRap,IdZlec,NrZlec,KlasC,DataR,Indeks,Ilosc,IloscPw,Magazyn) VALUES "
            "(11,2,'ZP/102/26',N'Rozlew wód','2026-12-15','10W001 ',600,100,'03WG'),"
            "(12,2,'ZP/102/26',N'Rozlew wód','2026-12-15','10W0011',50,NULL,'03WG');");
        CheckWithoutWindow();
        return List();
    }

    /// Puts the list on the report's row.
    void On(double idRap)
    {
        data.GoTop();
        while (!data.Eof() && ReportId(data.Current()) != idRap)
            data.Skip();
        ASSERT_FALSE(data.Eof()) << idRap;
    }

    static Lines IdsOf(const std::vector<double>& ids)
    {
        Lines shown;
        for (const double id : ids)
            shown.push_back(fmt::format("{}", id));
        return shown;
    }

    /// The reports that the document was asked to receive.
    Lines Received() const
    {
        Lines ids;
        for (const auto& line : documents.calls.back().lines)
            ids.push_back(fmt::format("{}", line.nIdRap.value_or(-1)));
        return ids;
    }

    DataSet data = Prepared();
    int refreshed = 0;
    MonitorList list{data, [this] { ++refreshed; }, [] {}, [] {}};
    ActionContext action{ctx, *session.xoAdo, nullptr, list};
    ReportMarks aSel;
};

/// The list holds reports 2 (10S001, 1 December), 3 (10W001, 14 December) and, all of 15 December, 4 (10W001),
/// 5 (10S002), 11 ("10W001 ") and 12 (10W0011).
TEST_F(Receipts, EachWayTakesTheReportsThatAgreeWithTheCurrentOne)
{
    const struct {
        const char* way;
        double current;
        std::optional<ReportsOf> nMode;
        std::vector<double> marked;
        Lines taken;
    } cases[] = {
        {"one", 5, {}, {}, {"5"}},
        {"day", 4, ReportsOf::Date, {}, {"4", "5", "11", "12"}},
        {"day and item", 11, ReportsOf::DateAndItem, {}, {"4", "11"}},
        {"item", 3, ReportsOf::Item, {}, {"3", "4", "11"}},
        {"marked, in the list's order", 2, ReportsOf::Marked, {12, 99, 3}, {"3", "12"}},
        {"none marked", 2, ReportsOf::Marked, {}, {}},
    };
    for (const auto& [way, current, nMode, marked, taken] : cases) {
        SCOPED_TRACE(way);
        aSel.Clear();
        for (const double id : marked)
            aSel.Add(id);
        On(current);
        if (nMode)
            PrzyjecieMulti(action, *nMode, aSel);
        else
            PrzyjecieNaStan(action, aSel);
        EXPECT_EQ(documents.calls.back().kind, DokKind::PW);
        EXPECT_EQ(Received(), taken);

        if (!nMode || nMode == ReportsOf::Marked)
            continue;
        // Marking takes the same reports, after those marked before, and each once.
        aSel.Clear();
        aSel.Add(2);
        On(current);
        SelMulti(list, *nMode, aSel);
        SelMulti(list, *nMode, aSel);
        Lines expected = {"2"};
        expected.insert(expected.end(), taken.begin(), taken.end());
        EXPECT_EQ(IdsOf(aSel.Ids()), expected);
        EXPECT_EQ(data.RecNo(), 1);
    }
}

TEST_F(Receipts, ALineReceivesWhatRemainsUnderTheOrdersBatchAndBestBeforeDate)
{
    const struct {
        const char* row;
        const char* line;
    } cases[] = {
        {"'10W001 ','03WG','04SP',120,45,' ZP/1 ','P123 ','2019-03-05',7,2",
         "10W001 |03WG|75|ZP/1|P123:05.03.2019|7|2"},
        {"'10W001','','04SP',120,NULL,'ZP/1','P123 ',NULL,7,NULL", "10W001|04SP|120|ZP/1|P123|7|-"},
        {"'10W001',NULL,NULL,120,120,'ZP/1',NULL,'2019-03-05',7,2", "10W001||0|ZP/1|-|7|2"},
    };
    const Lines fields = {"Indeks", "Magazyn", "MagZl", "Ilosc", "IloscPw",
                          "NrZlec", "Partia",  "DataW", "IdRap", "IdZlec"};
    for (const auto& [row, line] : cases) {
        Lines columns;
        for (size_t i = 0; const auto& value : Split(row, ','))
            columns.push_back(fmt::format("{} AS {}", value, fields[i++]));
        const auto report = DataSet::DbAdo(*session.xoAdo, fmt::format("SELECT {}", fmt::join(columns, ",")));
        const auto made = ReportLine(report.Current());
        const auto optional = [](const auto& x) { return x ? fmt::format("{}", *x) : "-"; };
        EXPECT_EQ(fmt::format("{}|{}|{}|{}|{}|{}|{}", made.cIndeks, made.cKodMag, made.nIlosc, optional(made.cNrZlec),
                              optional(made.cPartia), optional(made.nIdRap), optional(made.nIdZlec)),
                  line);
    }
}

TEST_F(Receipts, OnlyASavedDocumentEmptiesTheMarksAndReloadsTheList)
{
    for (const double id : {3, 12, 99})
        aSel.Add(id);
    // What a reload would show.
    Sql("UPDATE PrdRapProd SET DokPw=5 WHERE IdRap IN (3,12)");

    documents.saves = false;
    On(3);
    PrzyjecieMulti(action, ReportsOf::Marked, aSel);
    EXPECT_EQ(IdsOf(aSel.Ids()), Lines({"3", "12", "99"}));
    EXPECT_EQ(Ids(data), Lines({"2", "3", "4", "5", "11", "12"}));
    EXPECT_EQ(data.RecNo(), 1) << "not past the last row";
    EXPECT_EQ(refreshed, 1);

    documents.saves = true;
    PrzyjecieNaStan(action, aSel);
    EXPECT_THAT(aSel.Ids(), IsEmpty());
    EXPECT_EQ(Ids(data), Lines({"2", "4", "5", "11"}));
    EXPECT_EQ(refreshed, 2);

    // A list that cannot be read again still shows that the marks are gone.
    aSel.Add(2);
    Sql("ALTER TABLE KodyZus RENAME TO Gone");
    EXPECT_THROW(PrzyjecieNaStan(action, aSel), DatabaseError);
    EXPECT_THAT(aSel.Ids(), IsEmpty());
    EXPECT_EQ(refreshed, 3);
}

TEST(ReportMarks, UnmarkingClosesTheGapAndMarkingTwiceMarksOnce)
{
    ReportMarks aSel;
    for (const double id : {7, 8, 9})
        aSel.Toggle(id);
    aSel.Toggle(8);
    aSel.Add(7);
    EXPECT_THAT(aSel.Ids(), ElementsAre(7, 9));
    EXPECT_TRUE(aSel.Contains(9));
    EXPECT_FALSE(aSel.Contains(8));
    aSel.Toggle(8);
    EXPECT_THAT(aSel.Ids(), ElementsAre(7, 9, 8));
}

} // namespace
} // namespace kalvero
