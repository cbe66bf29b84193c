// A real X server with a window manager and a tray, and a user's hands on it.

#include "support/x_display.h"

#include "platform/os/text.h"
#include "support/programs.h"

#include <csignal>

namespace kalvero {

XDisplay::XDisplay()
{
    // It finds a free number itself, and prints it when it is ready.
    Start({"Xvfb", "-displayfd", "1", "-nolisten", "tcp", "-noreset", "-screen", "0", "1024x768x24"});
    const auto number = [this] { return TryReadFile(folder_ / "Xvfb.out").value_or(""); };
    if (!Eventually([&] { return number().ends_with('\n'); }))
        throw std::runtime_error("Xvfb did not start: " + ReadFile(folder_ / "Xvfb.err"));
    setenv("DISPLAY", (":" + DropLast(number(), 1)).c_str(), 1);
    // Or the program would go to the developer's own screen or tray.
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);

    Start({"env", "HOME=" + folder_.string(), "openbox", "--startup", "touch " + (folder_ / "managed").string()});
    EXPECT_TRUE(Eventually([this] { return Exists(folder_ / "managed"); }));
    Start({"trayer", "--edge", "bottom", "--align", "left", "--widthtype", "pixel", "--width", "100"});
    EXPECT_TRUE(Eventually([this] { return Shows("^panel$"); }));
}

XDisplay::~XDisplay()
{
    for (; !processes_.empty(); processes_.pop_back()) {
        if (!processes_.back().ExitCode())
            kill(processes_.back().Id(), SIGTERM);
        AwaitExit(processes_.back());
    }
    unsetenv("DISPLAY");
    fs::remove_all(folder_);
}

void XDisplay::Start(const Lines& command)
{
    // The signal ends a program whose test has crashed.
    Command start{"/bin/sh", {"-c", R"(exec setpriv --pdeathsig TERM "$@" >"$1.out" 2>"$1.err")", "sh"}};
    start.arguments.insert(start.arguments.end(), command.begin(), command.end());
    processes_.emplace_back(start, folder_);
}

std::string XDisplay::Do(const Lines& arguments) const
{
    return RunToEnd({"xdotool", arguments}, folder_, folder_).output;
}

bool XDisplay::Shows(const std::string& title) const
{
    return !Do({"search", "--onlyvisible", "--name", title}).empty();
}

bool XDisplay::AwaitActive(const std::string& title) const
{
    return Eventually([&] {
        const auto active = Do({"getwindowfocus"});
        return !active.empty() && Contains(Do({"search", "--onlyvisible", "--name", title}), active);
    });
}

bool XDisplay::OpenTrayMenu(const std::string& title) const
{
    // A click is lost while the program is starting, or is still closing a window.
    return Eventually([&] {
        if (!Shows(title))
            Do({"mousemove", "12", "756", "click", "3", "sleep", "0.3"});
        return Shows(title);
    });
}

} // namespace kalvero
