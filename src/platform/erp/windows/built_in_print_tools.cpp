#include "platform/erp/windows/built_in_print_tools.h"

#include "platform/db/record_table.h"
#include "platform/erp/print_queue.h"
#include "platform/os/drives.h"
#include "platform/os/log_lines.h"
#include "platform/os/site.h"
#include "platform/ui/browse.h"
#include "platform/ui/dialog.h"

#include <fmt/core.h>

namespace kalvero {
namespace {

/// As much of a job as a line of the list can show, in bytes.
constexpr size_t kPreview = 200;

struct WaitingJob {
    std::string kind;
    std::string name;
    /// Asked for only by the rows on the screen, since a long queue of receipts would be many files to read.
    std::function<std::string()> content;
};

std::string Preview(std::string_view content)
{
    return Trim(OneLine(WholeCharacters(content, kPreview)));
}

/// The count, or "?" where it could not be read, which the default log explains.
std::string Counted(std::string_view what, const std::function<size_t()>& count)
{
    std::string counted = "?";
    Attempt(what, [&] { counted = fmt::format("{}", count()); });
    return counted;
}

class QueueWindow : public MyDialog {
public:
    QueueWindow(std::string_view title, const Session& session)
        : MyDialog(nullptr, title, QSize(640, 380)), session_(session)
    {
        auto* close = CloseButton("Zamknij");
        SetContent({list_, summary_, Across({close, MyOk("Odśwież", [this] { Read(); }), Stretch()})});
        close->setFocus();
        Read();
    }

private:
    /// Shows what could be read, also when the other queue could not.
    void Read()
    {
        std::vector<WaitingJob> jobs;
        const auto receipts = Counted("Receipt queue", [&] {
            const auto spool = ResolvePath(session_.ini.Printers.Spool, GetSrvPatch());
            const auto names = WaitingReceipts(spool);
            for (const auto& name : names)
                jobs.push_back(
                    {"Paragon", name, [file = spool / name] { return TryReadFile(file, 2 * kPreview).value_or(""); }});
            return names.size();
        });
        const auto labels = Counted("Label queue", [&] {
            const auto waiting = WaitingLabels(*session_.xoAdo);
            for (const auto& label : waiting)
                jobs.push_back(
                    {"Etykieta", fmt::format("{}", NumNum(label.Id)), [content = label.content] { return content; }});
            return waiting.size();
        });
        const auto printed = Counted("Label queue", [&] { return CountPrintedLabels(*session_.xoAdo); });
        summary_->setText(ToQt(fmt::format("Oczekujące paragony: {}, oczekujące etykiety: {}, wydrukowane etykiety: {}",
                                           receipts, labels, printed)));
        jobs_ = RecordTable(std::move(jobs));
        list_->RefreshAll();
    }

    std::string PreviewOf(size_t recNo) const
    {
        const auto job = jobs_.At(recNo);
        return job.content ? Preview(job.content()) : "";
    }

    const Session& session_;
    RecordTable<WaitingJob> jobs_;
    MyBrowse* list_ = new MyBrowse(jobs_, {{"Rodzaj", 5, jobs_.Reader(&WaitingJob::kind)},
                                           {"Nazwa", 9, jobs_.Reader(&WaitingJob::name)},
                                           {"Treść", 26, [this](size_t recNo) { return PreviewOf(recNo); }}});
    QLabel* summary_ = Caption("");
};

QLineEdit* Setting(std::string_view value)
{
    auto* entry = ReadOnlyEntry(value);
    entry->setPlaceholderText("nie ustawiono");
    return entry;
}

} // namespace

BuiltInPrintTools::BuiltInPrintTools(const Session& session, const PublicVariables& publics,
                                     const NamedFunctions& byName)
    : session_(session), publics_(publics), byName_(byName)
{
}

void BuiltInPrintTools::DrukDef()
{
    byName_.Find<void(QWidget*, bool)>("KonfiguracjaUser")(nullptr, true);
}

void BuiltInPrintTools::ShowSettings(std::string_view title) const
{
    ShowDialog([&] {
        const auto& printers = session_.ini.Printers;
        auto dialog = std::make_unique<MyDialog>(nullptr, title, QSize(480, 230));
        auto* fields = Fields(132, {{"Drukarka paragonów", Setting(printers.Receipts)},
                                    {"Katalog paragonów", Setting(printers.Spool)},
                                    {"Drukarka etykiet", Setting(printers.Labels)},
                                    {"Prędkość portu", Setting(std::to_string(publics_.xComBaud))}});
        auto* hint =
            Caption(fmt::format("Drukarki i katalog ustawia się w pliku {}, w sekcji [Printers].", session_.cIni));
        auto* close = dialog->CloseButton("Zamknij");
        dialog->SetContent({MyStatic("Moduł wydruków", {fields, hint, Stretch()}), Across({close, Stretch()})});
        close->setFocus();
        return dialog;
    });
}

void BuiltInPrintTools::ShowQueue(std::string_view title) const
{
    QueueWindow(title, session_).Run();
}

} // namespace kalvero
