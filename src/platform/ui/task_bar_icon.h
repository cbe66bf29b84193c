// An icon in the desktop's tray. While the desktop has no tray, a small window carries it.
#pragma once

#include "platform/ui/icon.h"

#include <memory>
#include <string_view>

namespace kalvero {

/// Posts kTrayEvent for what the mouse does to it, and kCloseEvent when its window is closed.
class TaskBarIcon {
public:
    TaskBarIcon();
    ~TaskBarIcon();

    void AddIcon(Icon icon, std::string_view tip);
    void ChangeIcon(Icon icon, std::string_view tip);
    void RemIcon();

private:
    class Carrier;

    std::unique_ptr<Carrier> carrier_;
};

} // namespace kalvero
