// The GUI thread and its events. Widgets live on this thread only.
#pragma once

#include "platform/os/clock.h"

#include <memory>

class QApplication;

namespace kalvero {

/// Makes the calling thread the GUI thread. Where there is no display, it says so and ends the process.
class Gui {
public:
    Gui();
    ~Gui();

private:
    std::unique_ptr<QApplication> application_;
};

/// On the screen, from its top left.
struct Point {
    int x = 0;
    int y = 0;
};

inline constexpr int kCloseEvent = 1048632;
inline constexpr int kTrayEvent = 134217758;

/// What the mouse did to the tray icon.
struct TrayNotice {
    enum Mouse { Click = 1048585, Other = 1048592 };

    Mouse mouse = Other;
    Point position;
};

/// An event that is meant for the main loop, and not for a window.
struct MainEvent {
    int code = 0;
    TrayNotice aEvent;
};

/// Serves the windows until such an event comes. Its code is 0 when `timeout` ran out first.
MainEvent AppEvent(Duration timeout);

/// Ends the wait of AppEvent. While a dialog keeps the main loop from waiting, the event is dropped.
void PostAppEvent(const MainEvent& event);

/// Runs `work` on another thread and serves the windows until it is done. Throws what it throws.
void AwaitInBackground(const std::function<void()>& work);

/// Whether widgets may be touched here.
bool IsGuiThread();

/// As their close buttons would.
void CloseAllDialogs();

} // namespace kalvero
