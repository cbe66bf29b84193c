#include "platform/ui/messages.h"

#include "platform/os/log_lines.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialog.h"

#include <QApplication>
#include <QFontDatabase>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <fmt/format.h>

namespace kalvero {
namespace {

int ShowMessage(QWidget* oDlg, QMessageBox::Icon icon, std::string_view cTitle, std::string_view cText,
                QMessageBox::StandardButtons buttons = QMessageBox::Ok)
{
    return ShowDialog([&] {
        auto box = std::make_unique<QMessageBox>(icon, ToQt(cTitle), ToQt(cText), buttons, oDlg);
        // The text may come from outside.
        box->setTextFormat(Qt::PlainText);
        return box;
    });
}

} // namespace

void Komunikat(QWidget* oDlg, std::string_view cText, std::string_view cTitle)
{
    ShowMessage(oDlg, QMessageBox::Information, cTitle, cText);
}

bool MyOkCancel(QWidget* oDlg, std::string_view cText)
{
    const auto buttons = QMessageBox::Ok | QMessageBox::Cancel;
    return ShowMessage(oDlg, QMessageBox::Question, "Pytanie", cText, buttons) == QMessageBox::Ok;
}

void OknoBledow(QWidget* oDlg, std::string_view cTitle, std::string_view cText)
{
    ShowDialog([&] {
        auto dialog = std::make_unique<MyDialog>(oDlg, cTitle, QSize(640, 420));
        auto* text = new QPlainTextEdit(ToQt(cText));
        text->setReadOnly(true);
        text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
        dialog->SetContent({text, Across({dialog->CloseButton("Zamknij"), Stretch()})});
        return dialog;
    });
}

void PelsorError(const std::exception& error, QWidget* oDlg)
{
    SaveLogSys(fmt::format("Error : {}", error.what()));
    ShowMessage(oDlg, QMessageBox::Critical, "Błąd", error.what());
}

void Guarded(const std::function<void()>& action, QWidget* oDlg)
{
    try {
        action();
    } catch (const std::exception& error) {
        PelsorError(error, oDlg);
    }
}

class MyInfo::Window : public MyDialog {
public:
    explicit Window(QWidget* oWnd) : MyDialog(oWnd, "Informacja", QSize(320, 96))
    {
        lines_->setAlignment(Qt::AlignCenter);
        SetContent({lines_});
    }

    void SetLines(const std::vector<std::string>& aLines)
    {
        lines_->setText(ToQt(fmt::format("{}", fmt::join(aLines, "\n"))));
        Present(*this);
        // The caller may be about to keep this thread busy.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }

private:
    /// Closing it would not stop the work.
    void reject() override {}

    QLabel* lines_ = Caption("");
};

MyInfo::MyInfo(QWidget* oWnd, std::vector<std::string> aLines)
    : aLines_(std::move(aLines)), window_(std::make_unique<Window>(oWnd))
{
    window_->SetLines(aLines_);
}

MyInfo::~MyInfo()
{
    ReturnFocus(*window_);
}

void MyInfo::SetCaption(size_t number, std::string cText)
{
    aLines_.at(number - 1) = std::move(cText);
    window_->SetLines(aLines_);
}

} // namespace kalvero
