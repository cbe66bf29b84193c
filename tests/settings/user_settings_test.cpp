// The user's own settings, worked by a user: what is saved, the printer page, and the settings tree.

#include "platform/ui/gui.h"
#include "settings/settings_tree.h"
#include "settings/user_settings.h"
#include "support/erp/session_fixture.h"
#include "support/windows/user.h"

#include <future>

namespace kalvero {
namespace {

using namespace testing;

class OwnSettings : public SessionTest, WithGui {
protected:
    /// The printer page, as the print library opens it from a job's thread.
    void Open(bool lPrinters, const std::function<void(const Window&)>& user)
    {
        const auto open = [&] { settings.KonfiguracjaUser(nullptr, lPrinters); };
        Drive([&] { lPrinters ? AwaitInBackground(open) : open(); }, [&] { user(Window("Konfiguracja użytkownika")); });
    }

    Lines Stored() const
    {
        Lines values;
        for (const auto* cKey :
             {"ProdCeny", "ProdKalk", "ProdDokM", "ProdProd", "ProdSur", "xLpt1", "xLpt2", "xLinie1"})
            values.push_back(session.UserVar(cKey));
        return values;
    }

    UserSettings settings{session, publics};
};

TEST_F(OwnSettings, OnlySaveStoresWhatThePagesShow)
{
    session.UserVar.Store({{"ProdCeny", "Tak "}, {"ProdKalk", "TAK"}, {"ProdSur", "Kod>'2'"}, {"xLpt2", "Stara"}});
    const auto before = Stored();
    const auto editAnd = [&](const std::string& button) {
        Open(false, [&](const Window& dialog) {
            EXPECT_EQ(dialog.Focus(), "Zapisz");
            EXPECT_THAT(dialog.Captions(), testing::Contains("Parametry ustawień receptury"));
            dialog.Click("Zmniejszony podgląd dokumentów");
            dialog.Click("Współdzielone raporty produkcyjne");
            dialog.Set("Ilość znaków ilości", "1 znak");
            dialog.Set("Produkty", Repeated("ż", 101));
            dialog.Set("LPT1", "Hala rozlewu");
            dialog.Click(button);
        });
    };

    editAnd("Anuluj");
    EXPECT_EQ(Stored(), before);
    EXPECT_FALSE(publics.pPrdRapPr);

    editAnd("Zapisz");
    EXPECT_THAT(Stored(),
                ElementsAre("Tak", "Nie", "Tak", Repeated("ż", 100), "Kod>'2'", "Hala rozlewu", "Stara", "60"));
    EXPECT_EQ(publics.xLpt1, "Hala rozlewu");
    EXPECT_EQ(publics.xPrdZnakIl, 1);
    EXPECT_TRUE(publics.pPrdRapPr);
}

TEST_F(OwnSettings, ClosingAnotherWindowLeavesTheDialogAndItsEdits)
{
    Open(false, [&](const Window& dialog) {
        dialog.Set("Produkty", "Kod LIKE 'W%'");
        auto tree = std::async(std::launch::async, [] { KonfigAll(nullptr); });
        Window("Konfiguracja").Close();
        tree.get();
        EXPECT_EQ(dialog.Text("Produkty"), "Kod LIKE 'W%'");
        dialog.Click("Zapisz");
    });
    EXPECT_EQ(session.UserVar("ProdProd"), "Kod LIKE 'W%'");
}

TEST_F(OwnSettings, PrinterPageStandsAloneAndKeepsTheFirstNamesItFound)
{
    const auto printersAfter = [&](std::string_view change) {
        Sql(change);
        Lines names;
        Open(true, [&](const Window& dialog) {
            EXPECT_THAT(dialog.Captions(), testing::Contains("Domyślny port wydruku"));
            for (const auto* name : {"Ukryj kolumny wartości", "Produkty", "LPT3", "LPT4", "Domyślny port wydruku"})
                EXPECT_FALSE(dialog.IsEnabled(name)) << name;
            names = dialog.Entries("LPT1");
            dialog.Click("Zapisz");
        });
        return names;
    };
    publics.xPrdZnakIl = 9;
    EXPECT_THAT(printersAfter("DROP TABLE Printer"), IsEmpty());
    EXPECT_THAT(printersAfter("CREATE TABLE Printer (Nazwa TEXT); INSERT INTO Printer VALUES (' A ')"),
                ElementsAre("A"));
    EXPECT_THAT(printersAfter("INSERT INTO Printer VALUES ('B')"), ElementsAre("A"));
    EXPECT_THAT(Stored(), ElementsAre("Nie", "Nie", "Nie", "", "", "", "", "60"));
    EXPECT_EQ(publics.xPrdZnakIl, 9);
}

TEST_F(OwnSettings, TreeNamesTheMarkedItemAndCannotSave)
{
    Drive([] { AwaitInBackground([] { KonfigAll(nullptr); }); },
          [] {
              const Window tree("Konfiguracja");
              EXPECT_THAT(tree.Rows(), ElementsAre("Ustawienia główne", "Wydruki fiskalne", "Wydruki seryjne",
                                                   "Monitor produkcji", "Wysyłka dokumentów", "Usługi dodatkowe"));
              EXPECT_THAT(tree.Captions(), ElementsAre(""));
              EXPECT_FALSE(tree.IsEnabled("Zapisz i zamknij"));
              tree.ClickRow(1);
              EXPECT_THAT(tree.Captions(), ElementsAre("Wydruki fiskalne"));
              tree.Press(Qt::Key_Up);
              EXPECT_THAT(tree.Captions(), ElementsAre("Baza danych"));
              tree.Click("Anuluj");
          });
}

} // namespace
} // namespace kalvero
