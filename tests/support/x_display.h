// A real X server with a window manager and a tray, and a user's hands on it. Programs that the test starts find it.
#pragma once

#include "platform/os/process.h"
#include "support/site_fixture.h"

#include <list>

namespace kalvero {

class XDisplay {
public:
    XDisplay();
    ~XDisplay();

    /// Runs xdotool, and returns what it prints.
    std::string Do(const Lines& arguments) const;

    /// Whether a window in sight has a title that matches the regular expression.
    bool Shows(const std::string& title) const;

    /// Waits until such a window has the keyboard.
    bool AwaitActive(const std::string& title) const;

    /// Waits for an icon in the tray, clicks it with the right button, and waits for the menu of that title.
    bool OpenTrayMenu(const std::string& title) const;

private:
    void Start(const Lines& command);

    const fs::path folder_ = MakeTemporaryFolder();
    std::list<Process> processes_;
};

} // namespace kalvero
