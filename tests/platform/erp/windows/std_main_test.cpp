// The login window, and what starts after it.

#include "platform/erp/users.h"
#include "platform/erp/windows/std_main.h"
#include "support/clocks.h"
#include "support/erp/session_fixture.h"
#include "support/windows/user.h"

namespace kalvero {
namespace {

using namespace testing;

class Login : public SessionTest, WithGui {
protected:
    Login() { SetUser(*session.xoAdo, "Anna", "secret"); }

    /// The start gives the exit code 7.
    int ExitCode(const Credentials& given, LoginMode mode, const std::function<void()>& user)
    {
        const auto start = [this](Session& loggedIn) {
            started.push_back(loggedIn.xUser);
            return 7;
        };
        int code = 0;
        Drive([&] { code = StdMain(start, given, mode, FakeClock()); }, user);
        return code;
    }

    Lines started;
};

TEST_F(Login, DialogAsksAgainUntilThePasswordIsRight)
{
    const auto user = [] {
        const Window login("Logowanie");
        EXPECT_EQ(login.Text("Konfiguracja"), "Kalvero.Ini");
        EXPECT_EQ(login.Focus(), "Użytkownik");
        login.Set("Użytkownik", "anna");
        login.Set("Hasło", "wrong");
        EXPECT_THAT(login.Text("Hasło"), Not(HasSubstr("wrong")));
        login.Press(Qt::Key_Return);
        EXPECT_EQ(Answer(), "Nieprawidłowa nazwa użytkownika lub hasło.");
        EXPECT_EQ(login.Text("Hasło"), "");
        EXPECT_EQ(login.Focus(), "Hasło");
        login.Set("Hasło", "secret");
        login.Press(Qt::Key_Return);
    };
    EXPECT_EQ(ExitCode({}, LoginMode::Ask, user), 7);
    EXPECT_THAT(started, ElementsAre("Anna"));
}

TEST_F(Login, NothingStartsAfterACancelOrAWrongGivenPassword)
{
    const Credentials wrong{"Kalvero.Ini", "Anna", "guess"};
    EXPECT_EQ(ExitCode({}, LoginMode::Ask, [] { Window("Logowanie").Press(Qt::Key_Escape); }), 1);
    EXPECT_EQ(ExitCode(wrong, LoginMode::Given, [] { EXPECT_THAT(Answer(), HasSubstr("hasło")); }), 1);
    EXPECT_EQ(ExitCode(wrong, LoginMode::Unattended, [] {}), 1);
    EXPECT_THAT(started, IsEmpty());
    EXPECT_THAT(LogLines(kDefaultLog), AllOf(SizeIs(3), Each(Not(HasSubstr("guess")))));
}

} // namespace
} // namespace kalvero
