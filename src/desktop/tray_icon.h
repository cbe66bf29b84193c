// The icon by which the desktop program shows that it runs, and what it is doing. For the GUI thread only.
#pragma once

#include "platform/erp/public_variables.h"
#include "platform/ui/gui.h"
#include "platform/ui/task_bar_icon.h"

#include <optional>

namespace kalvero {

class TrayIcon {
public:
    explicit TrayIcon(const PublicVariables& publics) : publics_(publics) {}

    /// Makes the icon and shows it, as that of a program that is starting.
    void ShowTrayIco();
    /// Takes it away for good.
    void HideTrayIco();

    /// The same for a while.
    void ShowIcon();
    void HideIcon();

    /// Changes the icon while it is shown. Without `cText`, its tip is the application's title.
    void IconTekst(Icon nIcon = Icon::Normal, const std::optional<std::string>& cText = {});

    /// Shows a busy icon, unless one is shown already. Without `lOn`, goes back to the normal one.
    void SetIcon(bool lOn, Icon nIcon = Icon::Busy, const std::optional<std::string>& cText = {});

    /// Says what opens the menu at the pointer.
    void MenuTray(std::function<void(Point)> bBlock) { bMenu_ = std::move(bBlock); }

    /// Acts on an event (zdarzenie) of the icon.
    void ZdarzenieIco(const TrayNotice& aEvent) const;

private:
    const PublicVariables& publics_;
    std::optional<TaskBarIcon> oTray_;
    bool lShown_ = false;
    std::optional<Icon> nBusy_;
    std::function<void(Point)> bMenu_;
};

} // namespace kalvero
