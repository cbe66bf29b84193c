#include "platform/ui/pickers.h"

#include "platform/db/sql_text.h"
#include "platform/os/text.h"
#include "platform/ui/dialog.h"

#include <QCalendarWidget>
#include <QFileDialog>
#include <QListWidget>
#include <fmt/format.h>

namespace kalvero {
namespace {

/// Puts `choice` into the dialog, and returns whether the user took what it shows.
bool Offer(MyDialog& dialog, QWidget* choice)
{
    dialog.SetContent(
        {choice, Across({dialog.SaveButton("Wybierz", [] { return true; }), dialog.CloseButton("Anuluj"), Stretch()})});
    choice->setFocus();
    return dialog.Run();
}

} // namespace

void MyDirSel(QWidget* oDlg, QLineEdit* oEntry, std::string_view cTitle)
{
    ShowDialog([&] {
        auto picker = std::make_unique<QFileDialog>(oDlg, ToQt(cTitle), oEntry->text().replace('\\', '/'));
        picker->setFileMode(QFileDialog::Directory);
        picker->setOption(QFileDialog::ShowDirsOnly);
        QObject::connect(picker.get(), &QFileDialog::fileSelected, oEntry, &QLineEdit::setText);
        return picker;
    });
}

void WyborDaty(QWidget* oDlg, QLineEdit* oField)
{
    const auto format = ToQt(ReplaceAll(kShownDate, "mm", "MM"));
    MyDialog dialog(oDlg, "Wybór daty", QSize(300, 260));
    auto* calendar = new QCalendarWidget;
    calendar->setSelectedDate(QDate::fromString(oField->text().trimmed(), format));
    QObject::connect(calendar, &QCalendarWidget::activated, &dialog, &QDialog::accept);
    if (Offer(dialog, calendar))
        oField->setText(calendar->selectedDate().toString(format));
}

void PickCodes(QWidget* oDlg, std::string_view cTitle, const ResultSet& codes, QLineEdit* oEntry)
{
    MyDialog dialog(oDlg, cTitle, QSize(340, 320));
    auto* list = new QListWidget;
    const auto earlier = CodesOf(TextOf(oEntry));
    for (const auto& row : codes.rows) {
        const auto code = Trim(CharChar(row[0]));
        auto* item = new QListWidgetItem(ToQt(fmt::format("{} – {}", code, Trim(CharChar(row[1])))), list);
        item->setData(Qt::UserRole, ToQt(code));
        item->setCheckState(IsAmongIgnoringCase(code, earlier) ? Qt::Checked : Qt::Unchecked);
    }
    list->setCurrentRow(0);
    if (!Offer(dialog, list))
        return;

    QStringList chosen;
    for (int row = 0; row < list->count(); ++row) {
        if (const auto* item = list->item(row); item->checkState() == Qt::Checked)
            chosen += item->data(Qt::UserRole).toString();
    }
    oEntry->setText(chosen.join(','));
}

void Kody(QWidget* oDlg, AdoDb& xoAdo, const std::string& cKind, QLineEdit* oEntry)
{
    const auto codes = xoAdo.Execute("SELECT Kod,Opis FROM KodyZus (NOLOCK) WHERE Rodzaj=? ORDER BY Kod", {cKind});
    PickCodes(oDlg, "Wybór kodów", codes, oEntry);
}

} // namespace kalvero
