// The service settings, worked by a user: what a save writes, and what a refusal or a failure leaves.

#include "platform/os/section_file.h"
#include "service_fixture.h"
#include "settings/service_settings.h"

#include <QLineEdit>

namespace kalvero {
namespace {

using namespace testing;

constexpr std::string_view kConfig =
    "[Param]\nDir = old\nPass = secret\nDirCmd = bin\nMode = Other\n"
    "[Def]\nDef = *.Txt;(Archive)MOVE\nDef = *.Tmp;DELETE\nDef = *.Xml;Program.Exe,DekrFv,%1\n"
    "[Profile]\nArchive\n[Archive]\nDirCmd = arch\nPlikIni = SAVED/\n";

class ServiceSettings : public ServiceDialogTest {
protected:
    void Open(const std::function<void(const Window&)>& user)
    {
        Drive([&] { UstawieniaServ(nullptr, clock); }, [&] { user(Window("Ustawienia serwisu")); });
    }

    static void AddDefinition(const Window& settings, const std::string& mask)
    {
        settings.Click("Dodaj");
        const Window editor("Nowe zadanie");
        editor.Set("Maska plików", mask);
        editor.Set("Polecenie", "ZqExchange.Dll,CmdExpRz,%1");
        editor.Press(Qt::Key_Return);
    }

    Lines Stored(std::string_view cSection) const { return SectionFile::Parse(Read(kConfigFile)).GetSection(cSection); }
};

TEST_F(ServiceSettings, SaveWritesTheEditsBetweenAStopAndAStart)
{
    Write(kConfigFile, kConfig);
    Write("Wyjście/x", "");
    Open([&](const Window& settings) {
        EXPECT_EQ(settings.Text("Katalog"), "old");
        EXPECT_EQ(settings.Focus(), "Anuluj");
        EXPECT_THAT(settings.Rows(),
                    ElementsAre("*.Txt|arch|MOVE", "*.Tmp|bin|DELETE", "*.Xml|bin|Program.Exe,DekrFv,%1"));

        settings.Click("Zmień");
        const Window editor("Zmiana zadania");
        EXPECT_EQ(editor.Focus(), "Zapisz");
        EXPECT_THAT(editor.Entries("Polecenie"), SizeIs(16));
        editor.Set("Maska plików", " *.Log ");
        editor.Click("Zapisz");

        settings.ClickRow(1);
        for (const auto* button : {"Anuluj", "OK"}) {
            EXPECT_THAT(settings.Rows(), SizeIs(3));
            settings.Click("Usuń");
            EXPECT_EQ(Answer(button), "Czy na pewno chcesz usunąć wskazaną definicję ?");
        }
        AddDefinition(settings, "Rz*.Xml");

        settings.Click("..");
        const Window picker("Ścieżka do plików XML");
        picker.With<QLineEdit>([&](auto& name) { name.setText((root / "Wyjście").c_str()); });
        picker.Click("Wybierz");
        EXPECT_EQ(Read(kConfigFile), kConfig);
        EXPECT_THAT(Requests(), IsEmpty());
        settings.Click("Zapisz");
    });

    EXPECT_THAT(Stored("Def"), ElementsAre("Def = *.Log;(Archive)MOVE", "Def = *.Xml;Program.Exe,DekrFv,%1",
                                           "Def = Rz*.Xml;ZqExchange.Dll,CmdExpRz,%1"));
    EXPECT_THAT(Stored("Param"),
                IsSupersetOf(Lines{"Dir = " + (root / "Wyjście").string(), "Pass = secret", "Mode = Other"}));
    EXPECT_THAT(Requests(), ElementsAre("Stop serwisu", "Start serwisu"));
}

TEST_F(ServiceSettings, EditorRefusesWhatCouldNotBeReadBackAndCancelChangesNothing)
{
    Open([&](const Window& settings) {
        settings.Click("Usuń");
        EXPECT_EQ(Answer(), "Nie wprowadzono jeszcze żadnych danych. Usunięcie niemożliwe !");

        settings.Click("Zmień");
        const Window editor("Nowe zadanie");
        const struct {
            const char *mask, *message, *focus;
        } cases[] = {
            {"  ", "Nie określono maski plików !", "Maska plików"},
            {"*.a", "Brak określonej akcji !", "Polecenie"},
            {"*.a;*.b", "Maska plików nie może zawierać średnika !", "Maska plików"},
        };
        for (const auto& [mask, message, focus] : cases) {
            editor.Set("Maska plików", mask);
            editor.Click("Zapisz");
            EXPECT_EQ(Answer(), message);
            EXPECT_EQ(editor.Focus(), focus);
        }
        // A pasted line break is refused as a whole.
        editor.Set("Maska plików", "*.c\r\n*.d");
        EXPECT_EQ(editor.Text("Maska plików"), "*.a;*.b");
        editor.Press(Qt::Key_Escape);
        EXPECT_THAT(settings.Rows(), IsEmpty());

        AddDefinition(settings, "*.a");
        settings.Close();
    });
    EXPECT_FALSE(Has(kConfigFile));
    EXPECT_THAT(Requests(), IsEmpty());
}

TEST_F(ServiceSettings, DefinitionsOfKonfigXmlAreSavedBesideTheOwnParametersOfKalveroCfg)
{
    Write(kConfigFile, kConfig);
    Write(kConfigXml, "<TABLE><ROW><Typ>DIR</Typ><Katalog>xml</Katalog><Maska>a@b</Maska><Akcja>pw</Akcja></ROW>"
                      "<ROW><Typ>CMD</Typ><Katalog>erp</Katalog><Maska>*.Pdf</Maska><Akcja>MOVE</Akcja></ROW></TABLE>");
    Open([&](const Window& settings) {
        EXPECT_EQ(settings.Text("Katalog"), "old");
        EXPECT_THAT(settings.Rows(), ElementsAre("*.Pdf|erp|MOVE"));
        settings.Click("Zapisz");
    });
    EXPECT_THAT(Stored("Def"), ElementsAre("Def = *.Pdf;MOVE"));
    // Mail stays empty, as Kalvero.Cfg has it, and so is not written.
    EXPECT_THAT(Stored("Param"), ElementsAre("Dir = old", "Pass = secret", "DirCmd = bin", "Mode = Other"));
}

TEST_F(ServiceSettings, FailedSaveSaysSoKeepsTheEditsAndLeavesTheServiceRunning)
{
    Install();
    fs::create_directory(root / kConfigFile);
    Open([&](const Window& settings) {
        AddDefinition(settings, "*.a");
        settings.Click("Zapisz");
        EXPECT_THAT(Answer(), StartsWith("Nie udało się zapisać pliku Kalvero.Cfg"));
        EXPECT_EQ(Holder().state, ServiceState::Running);

        fs::remove(root / kConfigFile);
        settings.Click("Zapisz");
    });
    EXPECT_THAT(Stored("Def"), ElementsAre("Def = *.a;ZqExchange.Dll,CmdExpRz,%1"));
    EXPECT_EQ(Holder().state, ServiceState::Running);
}

} // namespace
} // namespace kalvero
