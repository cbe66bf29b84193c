// The windows of the print queue and of the print settings.

#include "platform/erp/windows/built_in_print_tools.h"
#include "support/erp/session_fixture.h"
#include "support/windows/user.h"

namespace kalvero {
namespace {

using namespace testing;

class PrintWindows : public SessionTest, WithGui {
protected:
    NamedFunctions byName;
    BuiltInPrintTools tools{session, publics, byName};
};

TEST_F(PrintWindows, QueueShowsWhatWaitsAndFollowsIt)
{
    Write("DATA/RECEIPTS/7.Txt", "Woda\r\n2,50\n");
    Write("DATA/RECEIPTS/notes.doc", "");
    const auto user = [&] {
        const Window queue("Monitor modułu wydruków");
        EXPECT_THAT(queue.Rows(), ElementsAre("Paragon|7.Txt|Woda  2,50",
                                              "Etykieta|1|Woda źródlana 0,7 l, partia W261214, paleta 1"));
        Erase(root / "DATA/RECEIPTS/7.Txt");
        session.ConnectSql("print server")->Execute("UPDATE Etykiety SET Wydrukowano=1");
        queue.Click("Odśwież");
        EXPECT_THAT(queue.Rows(), IsEmpty());
        EXPECT_THAT(queue.Captions(),
                    ElementsAre("Oczekujące paragony: 0, oczekujące etykiety: 0, wydrukowane etykiety: 1"));

        // What can be read is still shown.
        session.ConnectSql("vandal")->Execute("DROP TABLE Etykiety");
        Write("DATA/RECEIPTS/8.Txt", "Sok");
        queue.Click("Odśwież");
        EXPECT_THAT(queue.Rows(), ElementsAre("Paragon|8.Txt|Sok"));
        EXPECT_THAT(queue.Captions(),
                    ElementsAre("Oczekujące paragony: 1, oczekujące etykiety: ?, wydrukowane etykiety: ?"));
        queue.Click("Zamknij");
    };
    Drive([&] { tools.MonitorWydrukow(); }, user);
    const auto noTable = AllOf(StartsWith("Label queue : "), HasSubstr("no such table"));
    EXPECT_THAT(LogLines(kDefaultLog), ElementsAre(noTable, noTable));
}

TEST_F(PrintWindows, SettingsAreThoseOfTheLibrary)
{
    session.ini.Printers.Receipts = "/dev/ttyUSB0";
    publics.xComBaud = 19200;
    const auto user = [] {
        const Window settings("Konfiguracja wydruków seryjnych");
        EXPECT_EQ(settings.Text("Drukarka paragonów"), "/dev/ttyUSB0");
        EXPECT_EQ(settings.Text("Katalog paragonów"), "DATA/RECEIPTS");
        EXPECT_EQ(settings.Text("Prędkość portu"), "19200");
        settings.Press(Qt::Key_Return);
    };
    Drive([&] { tools.Wydruki(); }, user);
}

} // namespace
} // namespace kalvero
