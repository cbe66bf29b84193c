#include "platform/erp/windows/std_main.h"

#include "platform/os/log_lines.h"
#include "platform/os/site.h"
#include "platform/os/text.h"
#include "platform/ui/dialog.h"
#include "platform/ui/gui.h"
#include "platform/ui/messages.h"

#include <fmt/core.h>

#include <cstdlib>

namespace kalvero {
namespace {

constexpr std::string_view kTitle = "Logowanie";

/// A server that does not answer takes a minute to fail.
Session LogInAside(const Credentials& credentials, const Clock& clock)
{
    std::optional<Session> session;
    AwaitInBackground([&] { session = LogIn(credentials, clock); });
    return std::move(*session);
}

class LoginDialog : public MyDialog {
public:
    LoginDialog(const Credentials& given, const Clock& clock)
        : MyDialog(nullptr, kTitle, QSize(360, 170)), clock_(clock),
          oIni_(Entry(IsBlank(given.cIni) ? kIniFile : given.cIni)), oUser_(Entry(given.cUser))
    {
        oPass_->setEchoMode(QLineEdit::Password);
        auto* fields = Fields(84, {{"Konfiguracja", oIni_}, {"Użytkownik", oUser_}, {"Hasło", oPass_}});
        SetContent({MyStatic("Baza danych", {fields, Stretch()}),
                    Across({SaveButton("Zaloguj", [this] { return Try(); }), CloseButton("Anuluj"), Stretch()})});
        FirstEmptyField()->setFocus();
    }

    /// Set once the dialog is accepted.
    std::optional<Session> session;

private:
    QLineEdit* FirstEmptyField() const { return IsBlank(TextOf(oUser_)) ? oUser_ : oPass_; }

    bool Try()
    {
        try {
            const MyInfo wait(this, {"Proszę czekać", "Trwa łączenie z bazą danych"});
            session = LogInAside({TextOf(oIni_), TextOf(oUser_), TextOf(oPass_)}, clock_);
            return true;
        } catch (const std::runtime_error& error) {
            oPass_->clear();
            return Refuse(error.what(), FirstEmptyField());
        }
    }

    const Clock& clock_;
    QLineEdit* oIni_;
    QLineEdit* oUser_;
    QLineEdit* oPass_ = Entry("");
};

std::optional<Session> AskForLogin(const Credentials& given, const Clock& clock)
{
    LoginDialog dialog(given, clock);
    if (!dialog.Run())
        SaveLogSys("Login : cancelled");
    return std::move(dialog.session);
}

std::optional<Session> TryLogin(const Credentials& given, LoginMode mode, const Clock& clock)
{
    try {
        return LogInAside(given, clock);
    } catch (const std::runtime_error& error) {
        SaveLogSys(fmt::format("Login : {}", error.what()));
        fmt::print(stderr, "{}\n", error.what());
        if (mode != LoginMode::Unattended)
            Komunikat(nullptr, error.what(), kTitle);
        return std::nullopt;
    }
}

} // namespace

int StdMain(const std::function<int(Session&)>& start, const Credentials& given, LoginMode mode, const Clock& clock)
{
    auto session = mode == LoginMode::Ask ? AskForLogin(given, clock) : TryLogin(given, mode, clock);
    return session ? start(*session) : EXIT_FAILURE;
}

} // namespace kalvero
