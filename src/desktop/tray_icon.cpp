#include "desktop/tray_icon.h"

namespace kalvero {

void TrayIcon::ShowTrayIco()
{
    oTray_.emplace();
    ShowIcon();
}

void TrayIcon::HideTrayIco()
{
    HideIcon();
    oTray_.reset();
}

void TrayIcon::ShowIcon()
{
    oTray_.value().AddIcon(Icon::Normal, publics_.cAppName);
    lShown_ = true;
    IconTekst(Icon::Starting, publics_.xMezu ? "Starting module" : "Uruchamianie modułu");
}

void TrayIcon::HideIcon()
{
    if (oTray_)
        oTray_->RemIcon();
    lShown_ = false;
}

void TrayIcon::IconTekst(Icon nIcon, const std::optional<std::string>& cText)
{
    if (lShown_)
        oTray_->ChangeIcon(nIcon, cText.value_or(publics_.cAppName));
}

void TrayIcon::SetIcon(bool lOn, Icon nIcon, const std::optional<std::string>& cText)
{
    if (!lOn) {
        nBusy_.reset();
        IconTekst();
    } else if (!nBusy_) {
        nBusy_ = nIcon;
        IconTekst(nIcon, cText);
    }
}

void TrayIcon::ZdarzenieIco(const TrayNotice& aEvent) const
{
    if (aEvent.mouse == TrayNotice::Click && bMenu_)
        bMenu_(aEvent.position);
}

} // namespace kalvero
