// A user who works real widgets, on a screen that is not shown. The user is a thread, and may simply wait for things.
#pragma once

#include "support/site_fixture.h"

#include <QPointer>
#include <QWidget>

namespace kalvero {

/// Makes the test's thread the GUI thread. A fixture has one before it makes a widget.
struct WithGui {
    WithGui();
};

/// Runs `program` on the GUI thread and `user` beside it, until both have returned.
void Drive(const std::function<void()>& program, const std::function<void()>& user);

/// For the user: runs `look` on the GUI thread and waits for it.
void OnGuiThread(const std::function<void()>& look);

/// The same without waiting for more than its beginning, because it may open a dialog.
void StartOnGuiThread(std::function<void()> act);

/// The titles of the windows that are open.
Lines OpenWindows();

/// A window as the user sees it. A control goes by its accessible name, its caption, or the label in front of it.
class Window {
public:
    /// Waits for it to be open and free of dialogs of its own.
    explicit Window(const std::string& title);

    void Click(const std::string& name) const;
    /// Replaces the text of a field, or picks the entry of a list.
    void Set(const std::string& name, const std::string& text) const;
    /// Sends the key to the control that has the focus.
    void Press(Qt::Key key) const;
    /// As the window manager would.
    void Close() const;

    /// Of a check box: "x" or nothing.
    std::string Text(const std::string& name) const;
    bool IsEnabled(const std::string& name) const;
    Lines Entries(const std::string& name) const;
    /// The name of the control that has the focus.
    std::string Focus() const;
    /// Of the labels and the group boxes in sight.
    Lines Captions() const;

    /// Of its list, or of the one with that number from the top: each row with "|" between the cells in sight.
    Lines Rows(int number = 0) const;
    void ClickRow(int row, Qt::MouseButton button = Qt::LeftButton, int number = 0) const;
    void DoubleClickRow(int row, int number = 0) const;
    /// Clicks a cell of its list, types, and presses Enter. The first row is 0.
    void Type(int row, const std::string& column, const std::string& text) const;

    /// Lets `use` have the first child of a type, on the GUI thread.
    template <typename Child>
    void With(const std::function<void(Child&)>& use) const
    {
        OnGuiThread([&] { use(*Widget().findChild<Child*>()); });
    }

private:
    QWidget& Widget() const;
    QWidget& Control(const std::string& name) const;

    QPointer<QWidget> window_;
};

/// Waits for a message, presses one of its buttons, and returns its text.
std::string Answer(const std::string& button = "OK");

/// Waits for a popup menu, and clicks its way along the captions.
void ChooseFromMenu(const Lines& path);

} // namespace kalvero
