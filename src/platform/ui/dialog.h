// Dialog windows. A dialog ends on its own close only.
//
// One that has an owner keeps that from being used meanwhile, so that nothing is deleted or closed under an editor.
// All other windows stay live.
#pragma once

#include "platform/ui/controls.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>

#include <optional>

namespace kalvero {

class MyDialog : public QDialog {
public:
    /// In the middle of its owner or, without one, of the screen. It grows beyond `size` sooner than clip a caption.
    MyDialog(QWidget* oOwner, std::string_view title, QSize size);

    /// At `position`, which is of its lower left corner from that of the screen.
    MyDialog(QWidget* oOwner, std::string_view title, QPoint position, QSize size);

    /// From the top down.
    void SetContent(Items items);

    /// Closes the dialog, as Esc does.
    QPushButton* CloseButton(std::string_view caption);

    /// Closes it as accepted when `save` returns true. Enter presses it from any field.
    QPushButton* SaveButton(std::string_view caption, std::function<bool()> save);

    /// Shows `cText` and puts the cursor into the `field` that it is about. Returns false, for a `save` to pass on.
    bool Refuse(std::string_view cText, QWidget* field);

    /// Shows it, and returns when it has been closed: true when as accepted.
    bool Run();

    /// A function for another thread to report to, such as the progress receiver of an FTP transfer. Each report
    /// reaches `handle` later, on the GUI thread, unless the dialog is gone by then.
    template <typename Report>
    std::function<void(const Report&)> Receiver(std::function<void(const Report&)> handle)
    {
        return [alive = QPointer<QDialog>(this), handle](const Report& report) {
            QMetaObject::invokeMethod(
                qApp, [=] { alive ? handle(report) : void(); }, Qt::QueuedConnection);
        };
    }

protected:
    void showEvent(QShowEvent* event) override;

private:
    /// Of the lower left corner from that of the screen, when it was given.
    std::optional<QPoint> position_;
};

/// Shows a dialog, in front, and returns at once.
void Present(QDialog& dialog);

/// Hides it, and gives the focus back to its owner.
void ReturnFocus(QDialog& dialog);

/// Makes a dialog on the GUI thread, shows it, and returns its result when it has been closed and destroyed. Any thread
/// may call this. The dialogs of other threads do not hold up the main loop, and close in any order.
int ShowDialog(const std::function<std::unique_ptr<QDialog>()>& make);

} // namespace kalvero
