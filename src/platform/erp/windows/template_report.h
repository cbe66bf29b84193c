// The built-in report engine: the rows of a list in an HTML template, shown in Qt's print preview.
#pragma once

#include "platform/erp/report_printing.h"
#include "platform/erp/report_template.h"
#include "platform/os/file.h"

#include <QPointer>
#include <QWidget>

class QProgressDialog;

namespace kalvero {

class TemplateReport : public ReportEngine {
public:
    /// Its windows belong to `oOwner`.
    TemplateReport(QWidget* oOwner, fs::path cTemplate, ReportHeading heading);
    ~TemplateReport() override;

    /// Reads the template, or says why it cannot.
    bool StartRaport() override;

    void DefineDbaData(const NewRow& fields) override;

    /// Makes out the template, or says where it is wrong.
    bool StartLlDruk() override;

    /// Shows the progress.
    void Drukuj() override;

    void DrukujPola(double nPercent) override;
    void DrukujPolaEnd() override;

    /// Returns when the user has closed the preview, from which they print or save a PDF.
    void Preview() override;

    /// Returns when the user has closed the editor of the template.
    void Designer() override;

private:
    void Tell(std::string_view what) const;

    QPointer<QWidget> owner_;
    fs::path template_;
    ReportHeading heading_;
    std::string text_;
    ReportFields fields_;
    /// From StartLlDruk on.
    std::optional<ReportText> report_;
    std::unique_ptr<QProgressDialog> progress_;
};

} // namespace kalvero
