// A user who works real widgets, on a screen that is not shown.

#include "support/windows/user.h"

#include "platform/ui/dialog.h"
#include "platform/ui/gui.h"

#include <QAbstractItemView>
#include <QHeaderView>
#include <QMenu>
#include <QMessageBox>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <future>
#include <thread>

namespace kalvero {
namespace {

std::string NameOf(const QWidget& control)
{
    // A control without a caption or a label of its own, which a row of a dialog may have.
    if (!control.accessibleName().isEmpty())
        return control.accessibleName().toStdString();
    if (const auto* button = qobject_cast<const QAbstractButton*>(&control))
        return button->text().remove('&').toStdString();
    for (const auto* label : control.window()->findChildren<QLabel*>()) {
        if (label->buddy() == &control)
            return label->text().toStdString();
    }
    return control.metaObject()->className();
}

bool HasOpenDialog(const QWidget& window)
{
    return std::ranges::any_of(window.findChildren<QDialog*>(), &QWidget::isVisible);
}

QPointer<QWidget> AwaitWindow(const std::string& description, const std::function<bool(const QWidget&)>& wanted)
{
    QPointer<QWidget> found;
    const auto look = [&] {
        for (auto* window : QApplication::topLevelWidgets()) {
            if (window->isVisible() && wanted(*window) && !HasOpenDialog(*window))
                found = window;
        }
        return !found.isNull();
    };
    if (!Eventually([&] {
            bool there = false;
            OnGuiThread([&] { there = look(); });
            return there;
        }))
        throw std::runtime_error("no " + description + " among " + testing::PrintToString(OpenWindows()));
    return found;
}

template <typename Look>
auto Seen(const Look& look)
{
    decltype(look()) seen{};
    OnGuiThread([&] { seen = look(); });
    return seen;
}

/// The lists of a window from the top, without their headers and the lists of drop-downs.
QAbstractItemView& ListOf(QWidget& window, int number)
{
    QList<QAbstractItemView*> lists;
    for (auto* list : window.findChildren<QAbstractItemView*>()) {
        if (!list->inherits("QHeaderView") && !list->parentWidget()->inherits("QComboBoxPrivateContainer"))
            lists.push_back(list);
    }
    return *lists.at(number);
}

std::string RowText(const QAbstractItemView& list, int row)
{
    const auto* table = qobject_cast<const QTableView*>(&list);
    if (!table)
        return list.model()->index(row, 0).data().toString().toStdString();
    QStringList cells;
    for (int position = 0; position < table->horizontalHeader()->count(); ++position) {
        const auto column = table->horizontalHeader()->logicalIndex(position);
        if (table->isColumnHidden(column))
            continue;
        // A picture, by what it means.
        const auto cell = table->model()->index(row, column);
        cells += cell.data().isValid() ? cell.data().toString() : cell.data(Qt::AccessibleTextRole).toString();
    }
    return cells.join('|').toStdString();
}

} // namespace

WithGui::WithGui()
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Never destroyed: Qt's own statics would be gone by then. The pointer is volatile so that the optimiser keeps it
    // and LeakSanitizer sees the GUI still held at exit.
    [[maybe_unused]] static Gui* volatile gui = new Gui;
}

void Drive(const std::function<void()>& program, const std::function<void()>& user)
{
    std::atomic<bool> userDone = false;
    const std::jthread thread([&] {
        EXPECT_NO_THROW(user());
        userDone = true;
    });
    // So that a test that has failed does not wait for ever for a dialog.
    QTimer rescue;
    QObject::connect(&rescue, &QTimer::timeout, [&] {
        if (userDone && testing::Test::HasFailure())
            CloseAllDialogs();
    });
    rescue.start(100ms);
    EXPECT_NO_THROW(program());
    while (!userDone)
        AppEvent(1ms);
}

void OnGuiThread(const std::function<void()>& look)
{
    const auto task = std::make_shared<std::packaged_task<void()>>(look);
    auto outcome = task->get_future();
    QMetaObject::invokeMethod(
        qApp, [task] { (*task)(); }, Qt::QueuedConnection);
    outcome.get();
}

void StartOnGuiThread(std::function<void()> act)
{
    QMetaObject::invokeMethod(
        qApp, [act = std::move(act)] { EXPECT_NO_THROW(act()); }, Qt::QueuedConnection);
    // The second look finds what the first came too early for: the end of a loop that `act` has asked for.
    OnGuiThread([] {});
    OnGuiThread([] {});
}

Lines OpenWindows()
{
    return Seen([] {
        Lines titles;
        for (const auto* window : QApplication::topLevelWidgets()) {
            if (window->isVisible())
                titles.push_back(window->windowTitle().toStdString());
        }
        return titles;
    });
}

Window::Window(const std::string& title)
    : window_(AwaitWindow(title, [&](const QWidget& window) { return window.windowTitle() == ToQt(title); }))
{
}

QWidget& Window::Widget() const
{
    if (!window_)
        throw std::runtime_error("the window is gone");
    return *window_;
}

QWidget& Window::Control(const std::string& name) const
{
    for (auto* control : Widget().findChildren<QWidget*>() + QList{&Widget()}) {
        if (control->window() == &Widget() && NameOf(*control) == name)
            return *control;
    }
    throw std::runtime_error("no control " + name);
}

void Window::Click(const std::string& name) const
{
    StartOnGuiThread([*this, name] {
        auto& control = Control(name);
        // A check box is wider than what can be clicked.
        QTest::mouseClick(&control, Qt::LeftButton, {}, {8, control.height() / 2});
    });
}

void Window::Set(const std::string& name, const std::string& text) const
{
    OnGuiThread([&] {
        auto& control = Control(name);
        if (auto* entry = qobject_cast<QLineEdit*>(&control)) {
            entry->selectAll();
            entry->insert(ToQt(text));
        } else {
            dynamic_cast<QComboBox&>(control).setCurrentText(ToQt(text));
        }
    });
}

void Window::Press(Qt::Key key) const
{
    StartOnGuiThread([*this, key] { QTest::keyEvent(QTest::Press, Widget().focusWidget(), key); });
}

void Window::Close() const
{
    StartOnGuiThread([*this] { Widget().close(); });
}

std::string Window::Text(const std::string& name) const
{
    return Seen([&]() -> std::string {
        const auto& control = Control(name);
        if (const auto* box = qobject_cast<const QCheckBox*>(&control))
            return box->isChecked() ? "x" : "";
        const auto* list = qobject_cast<const QComboBox*>(&control);
        return list ? TextOf(list) : dynamic_cast<const QLineEdit&>(control).displayText().toStdString();
    });
}

bool Window::IsEnabled(const std::string& name) const
{
    return Seen([&] { return Control(name).isEnabled(); });
}

Lines Window::Entries(const std::string& name) const
{
    return Seen([&] {
        const auto& list = dynamic_cast<const QComboBox&>(Control(name));
        Lines entries;
        for (int index = 0; index < list.count(); ++index)
            entries.push_back(list.itemText(index).toStdString());
        return entries;
    });
}

std::string Window::Focus() const
{
    return Seen([&] { return NameOf(*Widget().focusWidget()); });
}

Lines Window::Captions() const
{
    return Seen([&] {
        Lines captions;
        for (const auto* child : Widget().findChildren<QWidget*>()) {
            if (child->isVisible() && (child->inherits("QLabel") || child->inherits("QGroupBox")))
                captions.push_back(
                    child->property(child->inherits("QLabel") ? "text" : "title").toString().toStdString());
        }
        return captions;
    });
}

Lines Window::Rows(int number) const
{
    Lines rows;
    OnGuiThread([&] {
        const auto& list = ListOf(Widget(), number);
        for (int row = 0; row < list.model()->rowCount(); ++row)
            rows.push_back(RowText(list, row));
    });
    return rows;
}

void Window::ClickRow(int row, Qt::MouseButton button, int number) const
{
    StartOnGuiThread([*this, row, button, number] {
        auto& list = ListOf(Widget(), number);
        const auto spot = list.visualRect(list.model()->index(row, 0)).center();
        list.setFocus();
        QTest::mouseClick(list.viewport(), button, {}, spot);
        if (button == Qt::RightButton) {
            QContextMenuEvent menu(QContextMenuEvent::Mouse, spot, list.viewport()->mapToGlobal(spot));
            QApplication::sendEvent(list.viewport(), &menu);
        }
    });
}

void Window::DoubleClickRow(int row, int number) const
{
    StartOnGuiThread([*this, row, number] {
        auto& list = ListOf(Widget(), number);
        const auto spot = list.visualRect(list.model()->index(row, 0)).center();
        list.setFocus();
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, spot);
        QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, spot);
    });
}

void Window::Type(int row, const std::string& column, const std::string& text) const
{
    StartOnGuiThread([*this, row, column, text] {
        auto& list = *Widget().findChild<QTableView*>();
        const auto* model = list.model();
        int section = 0;
        while (section < model->columnCount() && model->headerData(section, Qt::Horizontal).toString() != ToQt(column))
            ++section;
        const auto cell = model->index(row, section);
        if (!cell.isValid())
            throw std::runtime_error("no cell " + column);
        list.setFocus();
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualRect(cell).center());
        for (const char key : text)
            QTest::keyClick(Widget().focusWidget(), key);
        QTest::keyClick(Widget().focusWidget(), Qt::Key_Return);
    });
}

std::string Answer(const std::string& button)
{
    const auto box = AwaitWindow("message", [](const QWidget& window) { return window.inherits("QMessageBox"); });
    auto text = Seen([&] { return box->property("text").toString().toStdString(); });
    Window(Seen([&] { return box->windowTitle().toStdString(); })).Click(button);
    return text;
}

void ChooseFromMenu(const Lines& path)
{
    auto menu = AwaitWindow("menu", [](const QWidget& window) { return window.inherits("QMenu"); });
    for (const auto& caption : path) {
        OnGuiThread([&] {
            auto& popup = dynamic_cast<QMenu&>(*menu);
            const auto actions = popup.actions();
            const auto action = std::ranges::find(actions, ToQt(caption), &QAction::text);
            if (action == actions.end())
                throw std::runtime_error("no entry " + caption);
            menu = (*action)->menu();
            popup.setActiveAction(*action);
            if (!menu)
                QTest::keyEvent(QTest::Press, &popup, Qt::Key_Return);
        });
    }
}

} // namespace kalvero
