#include "settings/service_monitor.h"

#include "platform/ui/dialog.h"
#include "service/commands.h"
#include "settings/service_requests.h"
#include "settings/service_settings.h"

#include <QTimer>

namespace kalvero {
namespace {

constexpr std::string_view kUnsettled = "Ustalanie stanu serwisu";
constexpr std::string_view kRunning = "Uruchomiony";
constexpr std::string_view kStopped = "Zatrzymany";
constexpr std::string_view kNotInstalled = "Nie zainstalowany";

std::string_view TextOfState(std::optional<ServiceState> state)
{
    if (!state)
        return kNotInstalled;
    return state == ServiceState::StartPending ? kUnsettled : state == ServiceState::Running ? kRunning : kStopped;
}

class ServiceMonitor : public MyDialog {
public:
    ServiceMonitor(QWidget* oParent, Clock& clock)
        : MyDialog(oParent, "Monitor serwisu", {305, 202}, {308, 237}), clock_(clock)
    {
        auto* oSet = MyOk(
            "Ustawienia", [this] { OpenSettings(); }, 120);
        auto* close = CloseButton("Zamknij");
        SetContent({MyStatic("Monitor serwisu", {Fields(36, {{"Stan", oStan_}}), Across({oStart_, oStop_, Stretch()}),
                                                 SeparatorLine(), oSet, Stretch()}),
                    close});
        close->setFocus();
        ReadServ();
    }

private:
    void Ask(std::string_view cCmd)
    {
        ShowState(kUnsettled);
        asking_ = true;
        AskService(this, cCmd, clock_);
        asking_ = false;
        ReadServ();
    }

    void OpenSettings()
    {
        UstawieniaServ(this, clock_);
        ReadServ();
    }

    void ReadServ()
    {
        // Until the request has been carried out, the service still has its old state.
        if (asking_)
            return;
        const auto text = TextOfState(CurrentServiceState(clock_));
        ShowState(text);
        if (text == kUnsettled)
            QTimer::singleShot(200ms, this, &ServiceMonitor::ReadServ);
    }

    void ShowState(std::string_view text)
    {
        oStan_->setText(ToQt(text));
        oStart_->setEnabled(text == kStopped);
        oStop_->setEnabled(text == kRunning);
    }

    Clock& clock_;
    bool asking_ = false;
    QLineEdit* oStan_ = ReadOnlyEntry("");
    QPushButton* oStart_ = MyOk(
        "Uruchom", [this] { Ask("START"); }, 120);
    QPushButton* oStop_ = MyOk(
        "Zatrzymaj", [this] { Ask("STOP"); }, 120);
};

} // namespace

void KonfigServ(QWidget* oParent, Clock& clock)
{
    ServiceMonitor(oParent, clock).Run();
}

} // namespace kalvero
