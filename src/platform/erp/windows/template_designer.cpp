#include "platform/erp/windows/template_designer.h"

#include "platform/erp/report_template.h"
#include "platform/os/staged_file.h"
#include "platform/os/text.h"
#include "platform/ui/dialog.h"
#include "platform/ui/messages.h"

#include <QFontDatabase>
#include <QListWidget>
#include <QPlainTextEdit>
#include <fmt/format.h>

namespace kalvero {
namespace {

/// What the user should know before a template is saved: a fault, or fields that the list does not have.
std::optional<std::string> Doubt(std::string_view cText, const std::vector<std::string>& fields)
{
    try {
        const ReportTemplate layout(cText);
        if (fields.empty())
            return std::nullopt;
        auto unknown = layout.FieldNames();
        std::erase_if(unknown, [&](const std::string& name) { return IsAmongIgnoringCase(name, fields); });
        if (unknown.empty())
            return std::nullopt;
        return fmt::format("Lista nie ma pól: {}. Będą puste.", fmt::join(unknown, ", "));
    } catch (const TemplateError& error) {
        return error.what();
    }
}

class TemplateDesigner : public MyDialog {
public:
    TemplateDesigner(QWidget* oOwner, fs::path cTemplate, std::string_view cText, std::vector<std::string> fields)
        : MyDialog(oOwner, fmt::format("Projekt wydruku - {}", cTemplate.filename().string()), QSize(900, 600)),
          template_(std::move(cTemplate)), fields_(std::move(fields)), crLf_(Contains(cText, "\r\n"))
    {
        editor_->setPlainText(QString::fromStdString(ReplaceAll(cText, "\r\n", "\n")));
        editor_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
        editor_->setLineWrapMode(QPlainTextEdit::NoWrap);
        editor_->document()->setModified(false);

        auto* list = new QListWidget;
        for (const auto& name : fields_)
            list->addItem(ToQt(name));
        list->setMaximumWidth(220);
        QObject::connect(list, &QListWidget::itemActivated, this, [this](const QListWidgetItem* item) {
            editor_->insertPlainText("{{" + item->text() + "}}");
            editor_->setFocus();
        });

        auto* save = MyOk("Zapisz", [this] {
            if (Save())
                accept();
        });
        auto* close = CloseButton("Zamknij");
        // Enter picks a field, or begins a line; it neither saves nor closes.
        for (auto* button : {save, close})
            button->setAutoDefault(false);
        SetContent({Across({editor_, Down({Caption("Pola listy (dwuklik wstawia):"), list}, kTight)}),
                    Across({save, Stretch(), close})});
        editor_->setFocus();
    }

    /// Edits are not lost by a slip of the Esc key.
    void reject() override
    {
        if (!editor_->document()->isModified() || MyOkCancel(this, "Zmiany szablonu nie są zapisane. Zamknąć mimo to?"))
            MyDialog::reject();
    }

private:
    bool Save()
    {
        auto cText = editor_->toPlainText().toStdString();
        if (const auto doubt = Doubt(cText, fields_); doubt && !MyOkCancel(this, *doubt + "\nZapisać mimo to?"))
            return false;
        StagedFile file(template_);
        if (Exists(template_))
            file.KeepTargetAccess();
        file.Write(crLf_ ? ReplaceAll(cText, "\n", "\r\n") : cText);
        file.Publish(IfTaken::Replace);
        return true;
    }

    fs::path template_;
    std::vector<std::string> fields_;
    /// As the file had its lines end.
    bool crLf_;
    QPlainTextEdit* editor_ = new QPlainTextEdit;
};

} // namespace

void DesignTemplate(QWidget* oOwner, const fs::path& cTemplate, std::string_view cText,
                    const std::vector<std::string>& fields)
{
    TemplateDesigner(oOwner, cTemplate, cText, fields).Run();
}

} // namespace kalvero
