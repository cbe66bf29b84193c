#include "platform/ui/dialog.h"

#include "platform/ui/gui.h"
#include "platform/ui/messages.h"

#include <QScreen>
#include <QShowEvent>

#include <future>

namespace kalvero {
namespace {

/// Not QDialog::exec, which would shut out every other window.
int RunToItsClose(QDialog& dialog)
{
    QEventLoop loop;
    QObject::connect(&dialog, &QDialog::finished, &loop, &QEventLoop::quit);
    Present(dialog);
    loop.exec();
    ReturnFocus(dialog);
    return dialog.result();
}

void ShowForAnotherThread(std::unique_ptr<QDialog> made, const std::shared_ptr<std::promise<int>>& closed)
{
    auto* dialog = made.release();
    const auto result = std::make_shared<int>();
    QObject::connect(dialog, &QDialog::finished, [dialog, result](int code) {
        *result = code;
        ReturnFocus(*dialog);
        dialog->deleteLater();
    });
    // Only then: the dialog uses what the waiting thread holds.
    QObject::connect(dialog, &QObject::destroyed, [closed, result] { closed->set_value(*result); });
    Present(*dialog);
}

} // namespace

MyDialog::MyDialog(QWidget* oOwner, std::string_view title, QSize size)
    : QDialog(oOwner, oOwner ? Qt::Dialog : Qt::Window)
{
    setWindowTitle(ToQt(title));
    resize(size);
}

MyDialog::MyDialog(QWidget* oOwner, std::string_view title, QPoint position, QSize size) : MyDialog(oOwner, title, size)
{
    position_ = position;
}

void MyDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!position_ || event->spontaneous())
        return;
    // Only now is the size known that the captions need, and the whole window must stay on the screen.
    const auto room = (parentWidget() ? parentWidget()->screen() : screen())->availableGeometry();
    const auto size = frameGeometry().size();
    const auto within = [](int at, int free) { return std::clamp(at, 0, std::max(0, free)); };
    move(room.left() + within(position_->x(), room.width() - size.width()),
         room.top() + within(room.height() - position_->y() - size.height(), room.height() - size.height()));
}

void MyDialog::SetContent(Items items)
{
    setLayout(WithMargin(Down(items)));
}

QPushButton* MyDialog::CloseButton(std::string_view caption)
{
    return MyOk(caption, [this] { reject(); });
}

QPushButton* MyDialog::SaveButton(std::string_view caption, std::function<bool()> save)
{
    auto* button = MyOk(caption, [this, save = std::move(save)] {
        if (save())
            accept();
    });
    button->setDefault(true);
    return button;
}

bool MyDialog::Refuse(std::string_view cText, QWidget* field)
{
    Komunikat(this, cText);
    field->setFocus();
    return false;
}

bool MyDialog::Run()
{
    return RunToItsClose(*this) == Accepted;
}

void Present(QDialog& dialog)
{
    if (!dialog.isVisible())
        dialog.setWindowModality(dialog.parentWidget() ? Qt::WindowModal : Qt::NonModal);
    dialog.show();
    dialog.raise();
    dialog.activateWindow();
}

void ReturnFocus(QDialog& dialog)
{
    dialog.hide();
    if (auto* oOwner = dialog.parentWidget())
        oOwner->activateWindow();
}

int ShowDialog(const std::function<std::unique_ptr<QDialog>()>& make)
{
    if (IsGuiThread())
        return RunToItsClose(*make());

    const auto closed = std::make_shared<std::promise<int>>();
    auto result = closed->get_future();
    QMetaObject::invokeMethod(qApp, [&make, closed] {
        try {
            ShowForAnotherThread(make(), closed);
        } catch (...) {
            closed->set_exception(std::current_exception());
        }
    });
    return result.get();
}

} // namespace kalvero
