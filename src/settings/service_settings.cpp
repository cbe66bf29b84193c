#include "settings/service_settings.h"

#include "config/reader.h"
#include "config/writer.h"
#include "platform/os/site.h"
#include "platform/ui/browse.h"
#include "platform/ui/dialog.h"
#include "platform/ui/messages.h"
#include "platform/ui/pickers.h"
#include "settings/definition_editor.h"
#include "settings/service_requests.h"

namespace kalvero {
namespace {

class ServiceSettings : public MyDialog {
public:
    ServiceSettings(QWidget* oParent, Clock& clock, const Configuration& config)
        : MyDialog(oParent, "Ustawienia serwisu", {318, 164}, {426, 340}), clock_(clock), globals_(config.globals),
          oDefCmd_(config.oDefCmd)
    {
        auto* pick = MyOk(
            "..", [this] { MyDirSel(this, oDir_, "Ścieżka do plików XML"); }, 24);
        auto* tools = Across({MyOk("Dodaj", [this] { Edit(true); }), MyOk("Zmień", [this] { Edit(false); }),
                              MyOk("Usuń", [this] { DelMaska(); }), Stretch()});
        auto* cancel = CloseButton("Anuluj");
        SetContent({MyStatic("Konfiguracja poleceń", {Fields(48, {{"Katalog", oDir_, pick}}), oBrowse_, tools}),
                    Across({SaveButton("Zapisz", [this] { return Save(); }), cancel, Stretch()})});
        oBrowse_->ItemSelected = [this] { Edit(false); };
        cancel->setFocus();
    }

private:
    void Edit(bool lNew)
    {
        DefCmdDll(this, lNew, oDefCmd_);
        oBrowse_->RefreshAll();
    }

    void DelMaska()
    {
        if (IsBlank(oDefCmd_.Current().Maska)) {
            Komunikat(this, "Nie wprowadzono jeszcze żadnych danych. Usunięcie niemożliwe !");
        } else if (MyOkCancel(this, "Czy na pewno chcesz usunąć wskazaną definicję ?")) {
            oDefCmd_.Erase();
            oBrowse_->RefreshAll();
        }
    }

    bool Save()
    {
        globals_.cDir = TextOf(oDir_);
        std::optional<std::string> failure;
        WithServiceStopped(this, clock_, [&] {
            failure = FailureOfSave([&] { WriteDefSec(GetSrvPatch(), oDefCmd_.Rows(), globals_); });
        });
        // Only now, so that the service does not stand still while the message waits.
        if (failure)
            Komunikat(this, *failure);
        return !failure;
    }

    Clock& clock_;
    Globals globals_;
    RecordTable<Definition> oDefCmd_;
    QLineEdit* oDir_ = ReadOnlyEntry(globals_.cDir);
    MyBrowse* oBrowse_ = new MyBrowse(oDefCmd_, {{"Maska", 7, oDefCmd_.Reader(&Definition::Maska)},
                                                 {"Katalog", 10, oDefCmd_.Reader(&Definition::Katalog)},
                                                 {"Polecenie", 20, oDefCmd_.Reader(&Definition::Akcja)}});
};

} // namespace

void UstawieniaServ(QWidget* oParent, Clock& clock)
{
    auto config = GetKonfigObj(GetSrvPatch());
    // The save writes them into Kalvero.Cfg, whose own values must survive a Konfig.Xml.
    config.globals = GetParamGlobals(GetSrvPatch());
    ServiceSettings(oParent, clock, config).Run();
}

} // namespace kalvero
