#include "platform/erp/windows/built_in_print_tools.h"

#include "platform/db/record_table.h"
#include "platform/erp/print_queue.h"
#include "platform/os/drives.h"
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
    std::string preview;
};

std::string Preview(std::string_view content)
{
    return Trim(OneLine(WholeCharacters(content, kPreview)));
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
    void Read()
    {
        const auto spool = ResolvePath(session_.ini.Printers.Spool, GetSrvPatch());
        const auto receipts = WaitingReceipts(spool);
        const auto labels = WaitingLabels(*session_.xoAdo);
        summary_->setText(ToQt(fmt::format("Oczekujące paragony: {}, oczekujące etykiety: {}, wydrukowane etykiety: {}",
                                           receipts.size(), labels.size(), CountPrintedLabels(*session_.xoAdo))));
        std::vector<WaitingJob> jobs;
        for (const auto& name : receipts)
            jobs.push_back({"Paragon", name, Preview(TryReadFile(spool / name, 2 * kPreview).value_or(""))});
        for (const auto& label : labels)
            jobs.push_back({"Etykieta", fmt::format("{}", NumNum(label.Id)), Preview(label.content)});
        jobs_ = RecordTable(std::move(jobs));
        list_->RefreshAll();
    }

    const Session& session_;
    RecordTable<WaitingJob> jobs_;
    MyBrowse* list_ = new MyBrowse(jobs_, {{"Rodzaj", 5, jobs_.Reader(&WaitingJob::kind)},
                                           {"Nazwa", 9, jobs_.Reader(&WaitingJob::name)},
                                           {"Treść", 26, jobs_.Reader(&WaitingJob::preview)}});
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
