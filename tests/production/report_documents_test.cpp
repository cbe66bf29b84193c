// The storekeeper's way from marking reports to a saved receipt, with the ERP suite's own document library.

#include "report_fixture.h"

#include "platform/erp/windows/built_in_documents.h"
#include "support/windows/user.h"

namespace kalvero {
namespace {

using namespace testing;

class ReportDocuments : public ReportTest, public WithGui {
protected:
    void Check(const std::function<void()>& user)
    {
        Drive([&] { AwaitInBackground([&] { realMonitor.CheckProd(*worker); }); }, user);
    }

    BuiltInDocuments realDocuments{session};
    MonitorContext real{publics, session, realDocuments, procedures, orders, refresh, printing, sap};
    ReportMonitor realMonitor{real};
    const std::unique_ptr<AdoDb> worker = session.ConnectSql("worker");
};

TEST_F(ReportDocuments, ReceiveTheMarkedReportsInOneDocument)
{
    const double water = Stock("10W001", "03WG");
    Check([&] {
        const Window window("Nowe raporty produkcyjne");
        ASSERT_THAT(window.Rows(), SizeIs(4));
        window.DoubleClickRow(1);
        window.DoubleClickRow(2);
        window.ClickRow(0, Qt::RightButton);
        ChooseFromMenu({"Przyjmij wszystkie zaznaczone pozycje"});

        const Window document("Dokument magazynowy PW");
        EXPECT_THAT(document.Rows(), ElementsAre(StartsWith("10W001|"), StartsWith("10W001|")));
        document.Click("Zapisz");

        EXPECT_THAT(window.Rows(), ElementsAre(HasSubstr("|01.12.2026|10S001|"), HasSubstr("|15.12.2026|10S002|")));
        EXPECT_THAT(window.Rows(), Each(StartsWith("niezaznaczony|")));
        window.Close();
    });
    EXPECT_EQ(Stock("10W001", "03WG"), water + 3000 + 2400);
    const auto lines = DataSet::DbAdo(*session.xoAdo, "SELECT * FROM DokPoz WHERE IdDok=5 ORDER BY Lp");
    EXPECT_THAT(Shown(lines, {"Indeks", "Magazyn", "Ilosc", "NrZlec", "IdZlec", "Partia", "IdRap"}),
                ElementsAre("10W001|03WG|3000|ZP/102/26|2|W261214:15.06.2028|3",
                            "10W001|03WG|2400|ZP/102/26|2|W261214:15.06.2028|4"));
    EXPECT_EQ(session.xoAdo->GetSqlCmd("SELECT Typ FROM DokHead WHERE IdDok=5"), Value("PW"));
}

TEST_F(ReportDocuments, ACancelledOrRefusedDocumentKeepsTheMarksAndChangesNothing)
{
    // Which the check would fill.
    Sql("UPDATE PrdRapProd SET Magazyn='03WG' WHERE IdRap=5");
    const auto before = Everything();
    Check([&] {
        const Window window("Nowe raporty produkcyjne");
        window.DoubleClickRow(0);
        window.ClickRow(0, Qt::RightButton);
        ChooseFromMenu({"Przyjmij wszystkie zaznaczone pozycje"});
        Window("Dokument magazynowy PW").Click("Anuluj");
        EXPECT_THAT(window.Rows(), ElementsAre(StartsWith("zaznaczony|"), _, _, _));

        // Another station has received the report meanwhile.
        Sql("UPDATE PrdRapProd SET DokPw=4 WHERE IdRap=2");
        window.ClickRow(0, Qt::RightButton);
        ChooseFromMenu({"Przyjmij wszystkie zaznaczone pozycje"});
        const Window document("Dokument magazynowy PW");
        document.Click("Zapisz");
        EXPECT_THAT(Answer(), HasSubstr("został w międzyczasie przyjęty na innym stanowisku"));
        document.Click("Anuluj");
        EXPECT_THAT(window.Rows(), ElementsAre(StartsWith("zaznaczony|"), _, _, _));
        window.Close();
    });
    Sql("UPDATE PrdRapProd SET DokPw=0 WHERE IdRap=2");
    EXPECT_EQ(Everything(), before);
}

} // namespace
} // namespace kalvero
