#include "platform/ui/gui.h"

#include "platform/os/log_lines.h"
#include "platform/os/system.h"
#include "platform/ui/icon_pictures.h"

#include <QApplication>
#include <QDialog>
#include <QLibraryInfo>
#include <QThread>
#include <QTimer>
#include <QTranslator>
#include <fmt/core.h>

#include <cstdlib>
#include <future>
#include <thread>

namespace kalvero {
namespace {

/// The executable's directory receives files from outside, and Qt would run plugins from it. It adds that directory
/// to its paths unless it has seen it there before: so it is shown the directory once, and then given other paths.
void UseSystemPluginsOnly()
{
    qputenv("QT_PLUGIN_PATH", GetAppPath().c_str());
    QCoreApplication::setLibraryPaths({QLibraryInfo::path(QLibraryInfo::PluginsPath)});
    qunsetenv("QT_PLUGIN_PATH");
}

/// Without a display Qt would abort, with advice to install the program anew.
void OnStartUpMessage(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    static QString firstWarning;
    if (type != QtFatalMsg) {
        if (firstWarning.isEmpty())
            firstWarning = message.trimmed();
        return;
    }
    const auto reason = fmt::format("The tray program needs a display, and cannot open one ({}).",
                                    (firstWarning.isEmpty() ? message : firstWarning).toStdString());
    SaveLogSys(reason);
    fmt::print(stderr, "{}\nSet DISPLAY, or use /Service <command>.\n", reason);
    std::_Exit(EXIT_FAILURE);
}

/// Qt is not shown the command line, in which a password could look like one of its options.
std::unique_ptr<QApplication> OpenDisplay()
{
    static int argc = 1;
    static char name[] = "Kalvero";
    static char* argv[] = {name, nullptr};

    const auto usualHandler = qInstallMessageHandler(OnStartUpMessage);
    auto application = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(usualHandler);
    return application;
}

void SpeakPolish(QApplication& application)
{
    QLocale::setDefault(QLocale::Polish);
    // The desktop's own pickers speak the desktop's language.
    QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    auto* translator = new QTranslator(&application);
    if (translator->load("qtbase_pl", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);
}

struct Wait {
    QEventLoop loop;
    /// How many loops run while this one is the innermost.
    int level = QThread::currentThread()->loopLevel() + 1;
    MainEvent event;
};

Wait* currentWait = nullptr;

} // namespace

Gui::Gui()
{
    UseSystemPluginsOnly();
    application_ = OpenDisplay();
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setWindowIcon(PictureOf(Icon::Normal));
    SpeakPolish(*application_);
}

Gui::~Gui() = default;

MainEvent AppEvent(Duration timeout)
{
    Wait wait;
    auto* outer = std::exchange(currentWait, &wait);
    QTimer::singleShot(timeout, &wait.loop, &QEventLoop::quit);
    wait.loop.exec();
    currentWait = outer;
    return wait.event;
}

void PostAppEvent(const MainEvent& event)
{
    if (!currentWait || currentWait->level != QThread::currentThread()->loopLevel())
        return;
    currentWait->event = event;
    currentWait->loop.quit();
}

void AwaitInBackground(const std::function<void()>& work)
{
    QEventLoop loop;
    std::packaged_task task(work);
    auto outcome = task.get_future();
    const std::jthread thread([&] {
        task();
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    loop.exec();
    outcome.get();
}

bool IsGuiThread()
{
    return QThread::currentThread() == qApp->thread();
}

void CloseAllDialogs()
{
    for (auto* window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && qobject_cast<QDialog*>(window))
            window->close();
    }
}

} // namespace kalvero
