// Telling the user something, and asking. A null owner makes a window of its own.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QWidget;

namespace kalvero {

/// Shows a message until it is acknowledged. Any thread may call it.
void Komunikat(QWidget* oDlg, std::string_view cText, std::string_view cTitle = "Komunikat");

/// Asks with OK and Cancel, and returns true for OK. Any thread may call it.
bool MyOkCancel(QWidget* oDlg, std::string_view cText);

/// Shows a long text, which can be copied. Any thread may call it.
void OknoBledow(QWidget* oDlg, std::string_view cTitle, std::string_view cText);

/// The desktop program's last resort: logs an error and shows it.
void PelsorError(const std::exception& error, QWidget* oDlg = nullptr);

/// Runs `action` and hands what it throws to PelsorError, so that the program goes on.
void Guarded(const std::function<void()>& action, QWidget* oDlg = nullptr);

/// A window that asks the user to wait, for as long as the object lives.
class MyInfo {
public:
    MyInfo(QWidget* oWnd, std::vector<std::string> aLines);
    ~MyInfo();

    /// Changes a line. The first is 1.
    void SetCaption(size_t number, std::string cText);

private:
    class Window;

    std::vector<std::string> aLines_;
    std::unique_ptr<Window> window_;
};

} // namespace kalvero
