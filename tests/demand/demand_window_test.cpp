// The demand monitor's window, through its widgets, opened as the periodic check opens it: from another thread.

#include "demand_fixture.h"

#include "demand/demand_window.h"
#include "platform/os/site.h"
#include "platform/ui/gui.h"
#include "support/windows/user.h"

#include <QApplication>

namespace kalvero {
namespace {

using namespace testing;

constexpr auto kTitle = "Nowe zapotrzebowanie produkcyjne";

class DemandWindow : public DemandTest, public WithGui {
protected:
    /// Runs the check on a thread of its own, with a connection of its own, while `user` works the window.
    void Check(const std::function<void()>& user, bool lSur = false)
    {
        Drive([&] { AwaitInBackground([&] { monitor.CheckZlec(*worker, nullptr, lSur); }); }, user);
    }

    /// Had a window opened, the check would still be waiting for it.
    static bool NothingIsOpen() { return std::ranges::none_of(QApplication::topLevelWidgets(), &QWidget::isVisible); }

    const std::unique_ptr<AdoDb> worker = session.ConnectSql("worker");
};

TEST_F(DemandWindow, ShowsBothListsAndSearchesThemByTheChosenField)
{
    Check([&] {
        const Window window(kTitle);
        EXPECT_EQ(window.Focus(), "Zamknij");
        EXPECT_THAT(window.Rows(0), SizeIs(6));
        EXPECT_THAT(window.Rows(1), SizeIs(8));

        const struct {
            const char *field, *text;
            size_t upper, lower;
        } searches[] = {
            {"Indeks", "*B0", 0, 4},
            {"Indeks", "7", 3, 5},
            {"Numer zlecenia", "ZP/103", 3, 1},
            {"Partia produkcyjna", "j", 0, 4},
            {"Indeks", "x' OR 1=1 --", 0, 0},
            {"Indeks", "", 6, 8},
        };
        for (const auto& search : searches) {
            SCOPED_TRACE(search.text);
            window.Set("QComboBox", search.field);
            window.Set("QLineEdit", search.text);
            window.Click("Szukaj");
            EXPECT_THAT(window.Rows(0), SizeIs(search.upper));
            EXPECT_THAT(window.Rows(1), SizeIs(search.lower));
        }
        window.Close();
    });
}

TEST_F(DemandWindow, StartsTheActionsOfTheRowThatWasClicked)
{
    Check([&] {
        const Window window(kTitle);
        window.ClickRow(1, Qt::RightButton, 0);
        ChooseFromMenu({"Wydaj surowce na całe zlecenie"});
        window.ClickRow(0, Qt::RightButton, 1);
        ChooseFromMenu({"Nalicz kalkulację zleceń"});
        window.Click("Zamknij");
    });
    ASSERT_THAT(documents.calls, SizeIs(1));
    EXPECT_THAT(documents.calls[0].lines, SizeIs(3)) << "the three demands of ZP/103/26";
    EXPECT_THAT(refresh.conditions, ElementsAre("IdZlec=3", "(all)"));
}

TEST_F(DemandWindow, OpensTheMenuOfAnEmptyList)
{
    Sql("UPDATE PrdAlert SET DokRw=1");
    Check([&] {
        const Window window(kTitle);
        EXPECT_THAT(window.Rows(0), IsEmpty());
        window.ClickRow(0, Qt::RightButton, 0);
        ChooseFromMenu({"Wydaj surowce na całe zlecenie"});
        window.Close();
    });
    ASSERT_THAT(documents.calls, SizeIs(1));
    EXPECT_THAT(documents.calls[0].lines, IsEmpty());
}

TEST_F(DemandWindow, RecostsEveryOrderAfterADocumentThatTheLibraryReported)
{
    Check([&] {
        const Window window(kTitle);
        publics.xDokSet = true;
        publics.xShow = true;
        window.Close();
    });
    EXPECT_THAT(refresh.conditions, ElementsAre("(all)"));
    EXPECT_FALSE(publics.xDokSet);
    EXPECT_FALSE(publics.xShow);
}

TEST_F(DemandWindow, DoesNotOpenOnceTheProgramIsEnding)
{
    publics.nMainEvent = kCloseEvent;
    monitor.CheckZlec(*worker);
    EXPECT_TRUE(NothingIsOpen());
}

TEST_F(DemandWindow, TellsOfAFailedQueryOnceAndOpensNothing)
{
    Sql("DROP TABLE KodyZus");
    Check([&] { EXPECT_THAT(Answer(), HasSubstr("KodyZus")); });
    monitor.CheckZlec(*worker);
    EXPECT_TRUE(NothingIsOpen()) << "told once";
    EXPECT_THAT(LogLines(kDefaultLog), Each(HasSubstr("Demand monitor : no such table: KodyZus")));
    EXPECT_THAT(LogLines(kDefaultLog), SizeIs(2)) << "each time";
}

} // namespace
} // namespace kalvero
