#include "platform/erp/windows/template_report.h"

#include "platform/erp/windows/template_designer.h"
#include "platform/os/encoding.h"
#include "platform/os/staged_file.h"
#include "platform/os/text.h"
#include "platform/ui/dialog.h"
#include "platform/ui/messages.h"

#include <QFileDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QStandardPaths>
#include <QTextDocument>
#include <QToolBar>
#include <fmt/core.h>

#include <cmath>

namespace kalvero {
namespace {

/// Steps of the progress bar in a whole run.
constexpr int kProgressSteps = 1000;

/// What the user chose to save to; nothing when they gave it up.
std::optional<fs::path> AskForPdf(QWidget* oOwner, std::string_view cTytul)
{
    const auto folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    std::optional<fs::path> chosen;
    ShowDialog([&] {
        auto ask = std::make_unique<QFileDialog>(oOwner, ToQt("Zapisz PDF"), folder, "PDF (*.pdf)");
        ask->setAcceptMode(QFileDialog::AcceptSave);
        ask->setDefaultSuffix("pdf");
        ask->selectFile(ToQt(ReplaceAll(cTytul, "/", "-") + ".pdf"));
        QObject::connect(ask.get(), &QFileDialog::fileSelected,
                         [&](const QString& file) { chosen = fs::path(file.toStdString()); });
        return ask;
    });
    return chosen;
}

/// With the page as the preview has it, which the user may have turned.
void SavePdf(const QTextDocument& document, const QPageLayout& page, const fs::path& target)
{
    StagedFile pdf(target);
    if (Exists(target))
        pdf.KeepTargetAccess();
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageLayout(page);
    printer.setOutputFileName(QString::fromStdString(pdf.Content().Path()));
    document.print(&printer);
    // The printer says nothing when it could not write.
    if (pdf.Content().Size() == 0)
        throw std::runtime_error(fmt::format("Nie można zapisać pliku {}.", target.string()));
    pdf.Publish(IfTaken::Replace);
}

std::unique_ptr<QDialog> PrintPreview(QWidget* oOwner, std::string_view cTytul, const std::string& html)
{
    auto preview = std::make_unique<QPrintPreviewDialog>(oOwner);
    preview->setWindowTitle(ToQt(fmt::format("Podgląd wydruku - {}", cTytul)));
    preview->resize(1000, 700);
    auto* printer = preview->printer();
    printer->setPageSize(QPageSize(QPageSize::A4));
    printer->setPageOrientation(QPageLayout::Landscape);
    printer->setDocName(ToQt(cTytul));

    auto* document = new QTextDocument(preview.get());
    document->setHtml(QString::fromStdString(html));
    QObject::connect(preview.get(), &QPrintPreviewDialog::paintRequested, document,
                     [document](QPrinter* device) { document->print(device); });

    auto* toolbar = preview->findChild<QToolBar*>();
    toolbar->addSeparator();
    auto* save = toolbar->addAction(ToQt("Zapisz PDF"));
    QObject::connect(save, &QAction::triggered, preview.get(),
                     [dialog = preview.get(), document, printer, title = std::string(cTytul)] {
                         Guarded(
                             [&] {
                                 if (const auto target = AskForPdf(dialog, title))
                                     SavePdf(*document, printer->pageLayout(), *target);
                             },
                             dialog);
                     });
    return preview;
}

} // namespace

TemplateReport::TemplateReport(QWidget* oOwner, fs::path cTemplate, ReportHeading heading)
    : owner_(oOwner), template_(std::move(cTemplate)), heading_(std::move(heading))
{
}

TemplateReport::~TemplateReport() = default;

void TemplateReport::Tell(std::string_view what) const
{
    Komunikat(owner_, fmt::format("Szablon {}: {}", template_.filename().string(), what), heading_.cTytul);
}

bool TemplateReport::StartRaport()
{
    try {
        text_ = Txt(ReadFile(template_));
        return true;
    } catch (const std::system_error& error) {
        Tell(fmt::format("nie można go odczytać ({}).", error.what()));
        return false;
    }
}

void TemplateReport::DefineDbaData(const NewRow& fields)
{
    fields_.Define(fields);
}

bool TemplateReport::StartLlDruk()
{
    try {
        report_.emplace(ReportTemplate(text_), heading_);
        return true;
    } catch (const TemplateError& error) {
        Tell(error.what());
        return false;
    }
}

void TemplateReport::Drukuj()
{
    progress_ = std::make_unique<QProgressDialog>(ToQt("Przygotowanie wydruku"), QString(), 0, kProgressSteps, owner_);
    progress_->setWindowTitle(ToQt(heading_.cTytul));
    progress_->setWindowModality(Qt::WindowModal);
    progress_->setMinimumDuration(0);
    // It stays at 100 until the preview takes its place.
    progress_->setAutoReset(false);
    progress_->setValue(0);
}

void TemplateReport::DrukujPola(double nPercent)
{
    if (!report_)
        return;
    report_->AddRow(fields_);
    if (progress_)
        progress_->setValue(static_cast<int>(std::lround(std::clamp(nPercent, 0.0, 100.0) * kProgressSteps / 100)));
}

void TemplateReport::DrukujPolaEnd()
{
    progress_.reset();
}

void TemplateReport::Preview()
{
    DrukujPolaEnd();
    if (report_)
        ShowDialog([&] { return PrintPreview(owner_, heading_.cTytul, report_->Finish(fields_)); });
}

void TemplateReport::Designer()
{
    DesignTemplate(owner_, template_, text_, fields_.Names());
}

} // namespace kalvero
