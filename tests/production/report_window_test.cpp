// The production-report window, through its widgets, opened as the periodic check opens it: from another thread.

#include "report_fixture.h"

#include "platform/os/number_text.h"
#include "platform/os/site.h"
#include "platform/os/text.h"
#include "platform/ui/dialog.h"
#include "support/windows/user.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTableView>

namespace kalvero {
namespace {

using namespace testing;

constexpr auto kTitle = "Nowe raporty produkcyjne";

class ReportWindow : public ReportTest, public WithGui {
protected:
    /// Runs the check on a thread of its own, with a connection of its own, while `user` works the window.
    void Check(const std::function<void()>& user)
    {
        Drive([&] { AwaitInBackground([&] { monitor.CheckProd(*worker); }); }, user);
    }

    /// Had a window opened, the check would still be waiting for it.
    static bool NothingIsOpen() { return std::ranges::none_of(QApplication::topLevelWidgets(), &QWidget::isVisible); }

    /// Each row's mark and report date.
    static Lines Marks(const Window& window)
    {
        Lines marks;
        for (const auto& row : window.Rows()) {
            const auto cells = Split(row, '|');
            marks.push_back(cells[0] + " " + cells[3]);
        }
        return marks;
    }

    /// The reports of the last document, by their quantities, once the action that asked for it is done.
    Lines Received() const
    {
        Lines quantities;
        OnGuiThread([&] {
            for (const auto& line : documents.calls.back().lines)
                quantities.push_back(Il(line.nIlosc));
        });
        return quantities;
    }

    const std::unique_ptr<AdoDb> worker = session.ConnectSql("worker");
};

TEST_F(ReportWindow, MarksByDoubleClickEnterAndSpaceUntilAReceiptIsSaved)
{
    documents.saves = false;
    Check([&] {
        const Window window(kTitle);
        EXPECT_EQ(window.Focus(), "Zamknij");
        EXPECT_THAT(window.Rows(),
                    ElementsAre("niezaznaczony|ZP/101/26|Rozlew soków|01.12.2026|10S001|Sok jabłkowy 0,33 l|4 800,000|"
                                "03WG|J261130|01.12.2027",
                                StartsWith("niezaznaczony|ZP/102/26|Rozlew wód|14.12.2026|10W001|"),
                                StartsWith("niezaznaczony|ZP/102/26|Rozlew wód|15.12.2026|10W001|"),
                                StartsWith("niezaznaczony|ZP/103/26|Rozlew soków|15.12.2026|10S002|")));
        window.DoubleClickRow(0);
        window.DoubleClickRow(1);
        window.DoubleClickRow(0);
        window.ClickRow(2);
        window.Press(Qt::Key_Return);
        window.ClickRow(3);
        window.Press(Qt::Key_Space);
        EXPECT_THAT(Marks(window), ElementsAre("niezaznaczony 01.12.2026", "zaznaczony 14.12.2026",
                                               "zaznaczony 15.12.2026", "zaznaczony 15.12.2026"));

        window.ClickRow(0, Qt::RightButton);
        ChooseFromMenu({"Przyjmij wszystkie zaznaczone pozycje"});
        EXPECT_THAT(Received(), ElementsAre("3000", "2400", "3000"));
        window.Click("Odśwież");
        EXPECT_THAT(Marks(window), testing::Contains("zaznaczony 14.12.2026")) << "a refused document keeps the marks";

        documents.saves = true;
        window.ClickRow(0, Qt::RightButton);
        ChooseFromMenu({"Przyjmij na stan"});
        EXPECT_THAT(Received(), ElementsAre("2400"));
        EXPECT_THAT(Marks(window), Each(StartsWith("niezaznaczony")));
        window.Click("Zamknij");
    });
    EXPECT_THAT(documents.calls, SizeIs(2));
}

TEST_F(ReportWindow, MarksTheReportsOfTheCurrentDayOrItemAndLeavesTheFirstRowCurrent)
{
    Check([&] {
        const Window window(kTitle);
        window.DoubleClickRow(0);
        window.ClickRow(3, Qt::RightButton);
        ChooseFromMenu({"Zaznacz wszystko z tego dnia"});
        EXPECT_THAT(Marks(window), ElementsAre("zaznaczony 01.12.2026", "niezaznaczony 14.12.2026",
                                               "zaznaczony 15.12.2026", "zaznaczony 15.12.2026"));
        int current = -1;
        window.With<QTableView>([&](QTableView& list) { current = list.currentIndex().row(); });
        EXPECT_EQ(current, 0);

        window.ClickRow(1, Qt::RightButton);
        ChooseFromMenu({"Zaznacz wszystko dla tego indeksu"});
        EXPECT_THAT(Marks(window), Each(StartsWith("zaznaczony")));
        window.Close();
    });
}

TEST_F(ReportWindow, KeepsTheMarksThroughTheFilterAndReloadsTheFilteredList)
{
    Check([&] {
        const Window window(kTitle);
        window.DoubleClickRow(0);
        window.Click("Filtr");
        const Window filter("Filtr wyrobów");
        filter.Click("Indeks");
        filter.Set("Indeks: początek", "10W");
        filter.Click("Ustaw");
        EXPECT_THAT(Marks(window), ElementsAre("niezaznaczony 14.12.2026", "niezaznaczony 15.12.2026"));

        Sql("INSERT INTO PrdRapProd (IdRap,IdZlec,NrZlec,KlasC,DataR,Indeks,Ilosc,Magazyn) VALUES "
            "(7,2,'ZP/102/26',N'Rozlew wód','2026-12-16','10W001',500,'03WG'),"
            "(8,1,'ZP/101/26',N'Rozlew soków','2026-12-16','10S001',500,'03WG')");
        window.Click("Odśwież");
        EXPECT_THAT(Marks(window),
                    ElementsAre("niezaznaczony 14.12.2026", "niezaznaczony 15.12.2026", "niezaznaczony 16.12.2026"));

        window.ClickRow(0, Qt::RightButton);
        ChooseFromMenu({"Filtr"});
        const Window again("Filtr wyrobów");
        again.Click("Indeks");
        again.Click("Ustaw");
        EXPECT_THAT(Marks(window), testing::Contains("zaznaczony 01.12.2026"));
        EXPECT_THAT(window.Rows(), SizeIs(6));
        window.Close();
    });
}

TEST_F(ReportWindow, MarksNothingOnAnEmptyList)
{
    session.xUser = "gość";
    Check([&] {
        const Window window(kTitle);
        EXPECT_THAT(window.Rows(), IsEmpty());
        window.DoubleClickRow(0);
        window.Press(Qt::Key_Space);
        window.ClickRow(0, Qt::RightButton);
        ChooseFromMenu({"Zaznacz wszystko dla tego indeksu"});
        window.ClickRow(0, Qt::RightButton);
        ChooseFromMenu({"Przyjmij wszystkie zaznaczone pozycje"});
        window.Close();
    });
    ASSERT_THAT(documents.calls, SizeIs(1));
    EXPECT_THAT(documents.calls[0].lines, IsEmpty());
}

TEST_F(ReportWindow, ShowsTheQueryOfTheLastWindowPreparedToATester)
{
    publics.xTest = true;
    session.UserVar.Store({{"Monitor_Wyb__Set6", "TAK"}, {"Monitor_Wyb__Kod6", "10"}});
    Check([&] {
        const Window window(kTitle);
        window.ClickRow(0, Qt::RightButton);
        ChooseFromMenu({"Pokaż zapytanie SQL"});
        std::string shown;
        const Window query("Zapytanie SQL");
        query.With<QPlainTextEdit>([&](QPlainTextEdit& text) { shown = text.toPlainText().toStdString(); });
        EXPECT_EQ(shown, ReplaceAll(monitor.LastQuery(), "\r\n", "\n"));
        EXPECT_THAT(shown, EndsWith(" AND PrdRapProd.Indeks LIKE '10%'"));
        query.Close();

        // A filter narrows the list, and not the query of the window's opening.
        window.Click("Filtr");
        const Window filter("Filtr wyrobów");
        filter.Set("Indeks: początek", "10W");
        filter.Click("Ustaw");
        EXPECT_THAT(window.Rows(), SizeIs(2));
        EXPECT_THAT(monitor.LastQuery(), EndsWith(" AND PrdRapProd.Indeks LIKE '10%'"));
        window.Close();
    });
}

TEST_F(ReportWindow, PrintsTheListThroughTheTemplatesOfProductionReports)
{
    Check([&] {
        const Window window(kTitle);
        window.Click("Drukuj");
        window.Close();
    });
    EXPECT_THAT(printing.lists, ElementsAre("Wykaz raportów produkcyjnych in RESERVED\\DORVANTA\\WYKPROD\\"));
}

TEST_F(ReportWindow, DoesNotOpenOnceTheProgramIsEndingUnlessItHasAnOwner)
{
    publics.nMainEvent = kCloseEvent;
    monitor.CheckProd(*worker);
    EXPECT_TRUE(NothingIsOpen());

    Drive(
        [&] {
            MyDialog owner(nullptr, "Właściciel", QSize(200, 100));
            Present(owner);
            monitor.CheckProd(*worker, &owner);
        },
        [&] { Window(kTitle).Close(); });
}

TEST_F(ReportWindow, TellsOfAFailedQueryOnceAndOpensNothing)
{
    Sql("DROP TABLE KodyZus");
    Check([&] { EXPECT_THAT(Answer(), HasSubstr("KodyZus")); });
    monitor.CheckProd(*worker);
    EXPECT_TRUE(NothingIsOpen()) << "told once";
    EXPECT_THAT(monitor.LastQuery(), HasSubstr("KodyZus"));
    EXPECT_THAT(LogLines(kDefaultLog), Each(HasSubstr("Production-report monitor : no such table: KodyZus")));
    EXPECT_THAT(LogLines(kDefaultLog), SizeIs(2)) << "each time";
}

} // namespace
} // namespace kalvero
