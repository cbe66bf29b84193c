// The program's pictures, by the numbers under which the ERP libraries know them.
#pragma once

namespace kalvero {

enum class Icon {
    // In the tray.
    Normal = 1,
    Busy = 10,
    Starting = 13,
    // On buttons.
    Accept = 5,
    Cancel = 6,
    Print = 7,
    Filter = 34,
    Search = 35,
    Refresh = 38,
    // In trees.
    Folder = 102,
    OpenFolder = 103,
    Leaf = 800,
    // In lists.
    Unmarked = 200,
    Marked = 201,
};

} // namespace kalvero
