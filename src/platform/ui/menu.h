// A popup menu as plain data, and the one function that shows it.
#pragma once

#include "platform/ui/gui.h"

#include <vector>

namespace kalvero {

struct MenuEntry;
using Menu = std::vector<MenuEntry>;

/// A command, a submenu, or, without a caption, a separator.
struct MenuEntry {
    std::string caption;
    /// May be empty: the entry then only closes the menu.
    std::function<void()> action;
    Menu submenu;
    bool enabled = true;
    bool checked = false;
};

inline const MenuEntry kSeparator;

/// Returns when the menu has closed and the chosen entry's action is done.
void PopUp(const Menu& menu, Point position, std::string_view title = "");

} // namespace kalvero
