#include "platform/erp/windows/built_in_report_printing.h"

#include "platform/erp/windows/template_report.h"
#include "platform/os/drives.h"
#include "platform/os/paths.h"
#include "platform/os/site.h"
#include "platform/ui/dialog.h"
#include "platform/ui/messages.h"

#include <QListWidget>
#include <fmt/core.h>

namespace kalvero {
namespace {

constexpr std::string_view kTemplateMask = "*.html";

std::string AboutFolder(std::string_view cFolder, const fs::path& folder, bool hasTemplates)
{
    if (hasTemplates)
        return fmt::format("Szablony z folderu {}:", cFolder);
    if (!fs::is_directory(folder))
        return fmt::format("Nie ma folderu szablonów {}.", cFolder);
    return fmt::format("W folderze {} nie ma szablonów ({}).", cFolder, kTemplateMask);
}

class ManagerWindow : public MyDialog {
public:
    ManagerWindow(QWidget* oDlg, std::string_view cTytul, std::string_view cFolder, const ReportRun& bDesign,
                  const ReportRun& bPrint, std::function<ReportHeading()> heading)
        : MyDialog(oDlg, cTytul, QSize(460, 320)), folder_(ResolvePath(cFolder, GetSrvPatch())),
          heading_(std::move(heading))
    {
        for (const auto& name : ListFiles(folder_, kTemplateMask))
            templates_->addItem(ToQt(name));
        const bool hasTemplates = templates_->count() > 0;
        templates_->setCurrentRow(0);
        // Enter presses "Drukuj".
        QObject::connect(templates_, &QListWidget::itemDoubleClicked, this,
                         [this, &bPrint] { Guarded([&] { RunOn(bPrint); }, this); });

        auto* print = MyOk("Drukuj", [this, &bPrint] { RunOn(bPrint); });
        auto* design = MyOk("Projektuj", [this, &bDesign] { RunOn(bDesign); });
        print->setDefault(true);
        print->setEnabled(hasTemplates);
        design->setEnabled(hasTemplates);
        auto* close = CloseButton("Zamknij");
        SetContent({Caption(AboutFolder(cFolder, folder_, hasTemplates)), templates_,
                    Across({print, design, Stretch(), close})});
        (hasTemplates ? static_cast<QWidget*>(templates_) : close)->setFocus();
    }

private:
    /// Runs `run` with an engine for the chosen template.
    void RunOn(const ReportRun& run)
    {
        if (const auto* chosen = templates_->currentItem()) {
            TemplateReport engine(this, folder_ / chosen->text().toStdString(), heading_());
            run(engine);
        }
    }

    fs::path folder_;
    std::function<ReportHeading()> heading_;
    QListWidget* templates_ = new QListWidget;
};

} // namespace

void BuiltInReportPrinting::ManagerWydruku(QWidget* oDlg, std::string_view cTytul, std::string_view cFolder,
                                           const ReportRun& bDesign, const ReportRun& bPrint)
{
    const auto heading = [&] {
        return ReportHeading{std::string(cTytul), std::chrono::year_month_day(floor<std::chrono::days>(clock_.Now()))};
    };
    ManagerWindow(oDlg, cTytul, cFolder, bDesign, bPrint, heading).Run();
}

} // namespace kalvero
