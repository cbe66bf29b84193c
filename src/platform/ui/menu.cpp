#include "platform/ui/menu.h"

#include "platform/ui/qt_text.h"

#include <QGuiApplication>
#include <QMenu>
#include <QScreen>

#include <map>

namespace kalvero {
namespace {

using Entries = std::map<const QAction*, const MenuEntry*>;

void AddEntries(QMenu& popup, const Menu& menu, Entries& entries)
{
    for (const auto& entry : menu) {
        auto* action = popup.addAction(ToQt(entry.caption).replace("&", "&&"));
        action->setSeparator(entry.caption.empty());
        action->setEnabled(entry.enabled);
        action->setCheckable(entry.checked);
        action->setChecked(entry.checked);
        if (!entry.submenu.empty()) {
            action->setMenu(new QMenu(action->text(), &popup));
            AddEntries(*action->menu(), entry.submenu, entries);
        }
        entries[action] = &entry;
    }
}

/// Null when the menu was closed without a choice.
const MenuEntry* Choose(const Menu& menu, Point position, std::string_view title)
{
    QMenu popup;
    popup.setWindowTitle(ToQt(title));
    Entries entries;
    AddEntries(popup, menu, entries);
    QPoint corner(position.x, position.y);
    // Qt would push it up only as far as it must, which puts its last entry under a second click.
    const auto height = popup.sizeHint().height();
    if (const auto* screen = QGuiApplication::screenAt(corner);
        screen && corner.y() + height > screen->availableGeometry().bottom())
        corner.ry() -= height;
    return entries[popup.exec(corner)];
}

} // namespace

void PopUp(const Menu& menu, Point position, std::string_view title)
{
    if (const auto* chosen = Choose(menu, position, title); chosen && chosen->action)
        chosen->action();
}

} // namespace kalvero
