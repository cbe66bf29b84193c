// Logging in to the embedded database and to SQL Server.

#include "platform/erp/users.h"
#include "platform/os/system.h"
#include "support/clocks.h"
#include "support/erp/session_fixture.h"
#include "support/real_servers.h"

#include <fmt/core.h>

namespace kalvero {
namespace {

using namespace testing;

class LoggingIn : public SessionTest {
protected:
    /// The user's name, or the reason of the refusal.
    std::string Outcome(const Credentials& credentials) const
    {
        try {
            return LogIn(credentials, clock).xUser;
        } catch (const std::runtime_error& error) {
            return error.what();
        }
    }

    FakeClock clock;
};

TEST_F(LoggingIn, EmbeddedDatabaseAdmitsOnlyItsUsersWithTheirLatestPassword)
{
    SetUser(*session.xoAdo, "O'Łucja", "old");
    SetUser(*session.xoAdo, "O'Łucja", "Żółw 1");
    Sql("INSERT INTO Uzytkownicy ([User],Haslo) VALUES ('plain','plain'),('empty','')");
    Write("Other.Ini", "[Database]\nBaza = missing/erp.db");
    Write("Typed.Ini", "[Database]\nBaza = erp2.db");

    const std::string refused = "Nieprawidłowa nazwa użytkownika lub hasło.";
    const std::pair<Credentials, std::string> cases[] = {
        {{"", " o'łucja", "Żółw 1"}, "O'Łucja"},
        {{"kalvero.ini", "O'Łucja", "Żółw 1"}, "O'Łucja"},
        {{"", "O'Łucja", "old"}, refused},
        {{"", "O'Łucja", "żółw 1"}, refused},
        {{"", "O'Łucja", ""}, refused},
        {{"", "x' OR '1'='1", "Żółw 1"}, refused},
        {{"", "magazynier", ""}, refused},
        {{"", "plain", "plain"}, refused},
        {{"", "empty", ""}, refused},
        {{"", " ", "Żółw 1"}, "Nie podano nazwy użytkownika."},
        {{"Typo.Ini", "O'Łucja", "Żółw 1"}, "Nie można odczytać konfiguracji Typo.Ini."},
        {{"other.ini", "O'Łucja", "Żółw 1"}, "Nie można połączyć się z bazą danych missing/erp.db"},
        {{"Typed.Ini", "O'Łucja", "Żółw 1"}, "Nie można połączyć się z bazą danych erp2.db"},
    };
    for (const auto& [credentials, outcome] : cases)
        EXPECT_THAT(Outcome(credentials), StartsWith(outcome)) << credentials.cUser << " " << credentials.cPass;
    EXPECT_FALSE(Has("erp2.db"));
    EXPECT_THAT(CharChar(session.xoAdo->GetSqlCmd("SELECT Haslo FROM Uzytkownicy WHERE [User]='O''Łucja'")),
                StartsWith("$argon2id$"));
}

TEST_F(LoggingIn, SqlServerGetsTheTypedUserAndPasswordForEveryConnection)
{
    const auto useServer = [&](int port) {
        Write(kIniFile, fmt::format("[Database]\nHost = 127.0.0.1\nPort = {}\nBaza = Erp", port));
    };
    {
        const TdsServer server;
        useServer(server.Port());
        EXPECT_THAT(Outcome({"", "anna", "wrong-word"}), AllOf(StartsWith("Nie można"), Not(HasSubstr("wrong-word"))));

        const auto anna = LogIn({"", "anna", kPassword}, clock);
        anna.ConnectSql("AutoTh");
        EXPECT_EQ(anna.xUser, "anna");
        EXPECT_EQ(DateText(anna.xData), "2026-03-02");
        EXPECT_THAT(server.Login(), ElementsAre("host=" + NetName(), "user=anna", std::string("password=") + kPassword,
                                                "database=Erp"));
    }
    EXPECT_THAT(Outcome({"", "anna", kPassword}), StartsWith("Nie można połączyć się z bazą danych Erp (127.0.0.1)."));
}

} // namespace
} // namespace kalvero
