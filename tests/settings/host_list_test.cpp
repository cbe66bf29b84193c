// The list of hosts and its editor, worked by a user, and its test mail.

#include "platform/os/section_file.h"
#include "service_fixture.h"
#include "settings/host_list.h"
#include "support/real_servers.h"

#include <fmt/core.h>

namespace kalvero {
namespace {

using namespace testing;

class HostList : public ServiceDialogTest {
protected:
    void Open(const std::function<void(const Window&)>& user)
    {
        Drive([&] { ServLokalizacje(nullptr, clock); }, [&] { user(Window("Lokalizacje serwerów")); });
    }

    static void Save(const Window& editor, const std::string& name, const std::string& host, const std::string& mail)
    {
        editor.Set("Nazwa", name);
        editor.Set("Host", host);
        editor.Set("eMail", mail);
        editor.Click("Zapisz");
    }

    Lines Stored() const { return SectionFile::Parse(Read(kConfigFile)).GetSection("Host"); }
};

TEST_F(HostList, EditsWhileTheServiceStandsAndRestartsItWithTheSortedHosts)
{
    Write(kConfigFile,
          "[Host]\nHost = Zamość;ZAM;z@example.com\nHost = Bez hosta;;b@example.com\nHost = Mosina;M;m@x\n");
    Install();
    ASSERT_TRUE(Service("START", clock).ok);
    Open([&](const Window& list) {
        EXPECT_NE(Holder().state, ServiceState::Running);
        EXPECT_EQ(list.Focus(), "Zamknij");

        list.ClickRow(1);
        list.Click("Usuń");
        EXPECT_EQ(Answer(), "Czy na pewno chcesz usunąć wskazany zapis ?");
        list.Click("Zmień");
        const Window editor("Zmiana serwera");
        EXPECT_EQ(editor.Text("Nazwa"), "Mosina");
        Save(editor, "Mosina", "MOS", "m@example.com");
        list.Click("Dodaj");
        Save(Window("Nowy serwer"), " Łódź ", "łod", "l@example.com ");

        EXPECT_THAT(list.Rows(),
                    ElementsAre("Zamość|ZAM|z@example.com", "Mosina|MOS|m@example.com", "Łódź|łod|l@example.com"));
        list.Close();
    });
    EXPECT_THAT(Stored(), ElementsAre("Host = Łódź;łod;l@example.com", "Host = Mosina;MOS;m@example.com",
                                      "Host = Zamość;ZAM;z@example.com"));
    EXPECT_EQ(Holder().state, ServiceState::Running);
    EXPECT_TRUE(Logged("HostList: (łod, mail:l@example.com)"));
}

TEST_F(HostList, EditorRefusesWhatCouldNotBeReadBackAndAFailedSaveAsks)
{
    fs::create_directory(root / kConfigFile);
    Open([&](const Window& list) {
        list.Click("Usuń");
        EXPECT_EQ(Answer(), "Brak jakichkolwiek hostów ! Usunięcie niemożliwe.");

        list.Click("Zmień");
        const Window editor("Nowy serwer");
        const struct {
            const char *name, *host, *mail, *message, *focus;
        } cases[] = {
            {"", "", " ", "adres mailowy hosta nie może byc pusty !", "eMail"},
            {" ", "H", "a@b", "Nazwa hosta nie może byc pusta !", "Nazwa"},
            {"A;B", "H", "a@b", "Nazwa i host nie mogą zawierać średnika !", "Nazwa"},
            {"A", "H;", "a@b", "Nazwa i host nie mogą zawierać średnika !", "Host"},
        };
        for (const auto& [name, host, mail, message, focus] : cases) {
            Save(editor, name, host, mail);
            EXPECT_EQ(Answer(), message);
            EXPECT_EQ(editor.Focus(), focus);
        }
        Save(editor, "A", "", "a@b");

        list.Click("Zamknij");
        EXPECT_THAT(Answer("Anuluj"), StartsWith("Nie udało się zapisać pliku Kalvero.Cfg"));
        EXPECT_THAT(list.Rows(), ElementsAre("A||a@b"));
        list.Press(Qt::Key_Escape);
        EXPECT_THAT(Answer("OK"), EndsWith("bez zapisania zmian ?"));
    });
    EXPECT_THAT(Requests(), ElementsAre("Stop serwisu", "Start serwisu"));
}

TEST_F(HostList, TestMailReachesTheTypedAddressOrSaysThatItDidNot)
{
    const SmtpServer server;
    const auto setPassword = [&](std::string_view password) {
        Write(kIniFile,
              fmt::format("[Mail]\nSmtpPort = {}\nSender = robot@localhost\nPassword = {}", server.Port(), password));
    };
    Open([&](const Window& list) {
        list.Click("Dodaj");
        const Window editor("Nowy serwer");
        editor.Click("Test");
        EXPECT_EQ(Answer(), "Nie wprowadzono adresu pocztowego hosta !");

        editor.Set("eMail", " anna@example.com");
        setPassword("wrong");
        editor.Click("Test");
        EXPECT_THAT(Answer(), StartsWith("Nie udało się wysłać wiadomości testowej"));
        setPassword(kPassword);
        editor.Click("Test");
        Window("Nowy serwer").Click("Anuluj");
        list.Click("Zamknij");
    });
    const auto mails = server.Received();
    ASSERT_THAT(mails, SizeIs(1));
    EXPECT_THAT(mails[0].envelope, ElementsAre("robot@localhost", "anna@example.com"));
    EXPECT_EQ(mails[0].subject, "Wiadomość testowa");
    EXPECT_THAT(mails[0].text, StartsWith("To jest wiadomość testowa serwisu wysłania danych"));
}

} // namespace
} // namespace kalvero
