// "Konfiguracja": a tree of the groups of settings. It offers no settings, and saves nothing.
#pragma once

class QWidget;

namespace kalvero {

/// Returns when the window has been closed, and gives the focus to `oFocus`, when there is one.
void KonfigAll(QWidget* oFocus);

} // namespace kalvero
