#include "platform/ui/task_bar_icon.h"

#include "platform/ui/gui.h"
#include "platform/ui/icon_pictures.h"
#include "platform/ui/qt_text.h"

#include <QCloseEvent>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QToolButton>

namespace kalvero {
namespace {

void Notify(TrayNotice::Mouse mouse, QPoint position)
{
    PostAppEvent({kTrayEvent, {mouse, {position.x(), position.y()}}});
}

} // namespace

/// The small window, which also owns the real tray icon.
class TaskBarIcon::Carrier : public QToolButton {
public:
    Carrier()
    {
        setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        setIconSize({48, 48});
        setMinimumSize(220, 96);
        setAutoRaise(true);
        setAttribute(Qt::WA_ShowWithoutActivating);

        connect(this, &QToolButton::clicked, [this] { Notify(TrayNotice::Click, mapToGlobal(rect().center())); });
        connect(&tray_, &QSystemTrayIcon::activated, [](QSystemTrayIcon::ActivationReason reason) {
            const bool click = reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::Context;
            Notify(click ? TrayNotice::Click : TrayNotice::Other, QCursor::pos());
        });
        // A panel may start after the program, or crash.
        connect(&watch_, &QTimer::timeout, [this] { FollowTray(); });
        watch_.start(2s);
    }

    void Change(const QIcon& picture, const QString& tip)
    {
        tray_.setIcon(picture);
        tray_.setToolTip(tip);
        setIcon(picture);
        setText(tip);
        setWindowTitle(tip);
    }

    void SetShown(bool shown)
    {
        tray_.setVisible(shown);
        FollowTray();
    }

private:
    void FollowTray() { setVisible(tray_.isVisible() && !QSystemTrayIcon::isSystemTrayAvailable()); }

    void contextMenuEvent(QContextMenuEvent* event) override { Notify(TrayNotice::Click, event->globalPos()); }

    void closeEvent(QCloseEvent* event) override
    {
        event->ignore();
        PostAppEvent({kCloseEvent});
    }

    QSystemTrayIcon tray_;
    QTimer watch_;
};

TaskBarIcon::TaskBarIcon() : carrier_(std::make_unique<Carrier>()) {}

TaskBarIcon::~TaskBarIcon() = default;

void TaskBarIcon::AddIcon(Icon icon, std::string_view tip)
{
    ChangeIcon(icon, tip);
    carrier_->SetShown(true);
}

void TaskBarIcon::ChangeIcon(Icon icon, std::string_view tip)
{
    carrier_->Change(PictureOf(icon), ToQt(tip));
}

void TaskBarIcon::RemIcon()
{
    carrier_->SetShown(false);
}

} // namespace kalvero
