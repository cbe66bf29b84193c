#include "settings/host_list.h"

#include "config/reader.h"
#include "config/writer.h"
#include "platform/os/site.h"
#include "platform/ui/browse.h"
#include "platform/ui/dialog.h"
#include "platform/ui/messages.h"
#include "settings/host_editor.h"
#include "settings/service_requests.h"

namespace kalvero {
namespace {

class HostList : public MyDialog {
public:
    explicit HostList(QWidget* oParent) : MyDialog(oParent, "Lokalizacje serwerów", {302, 204}, {596, 406})
    {
        auto* close = CloseButton("Zamknij");
        SetContent({oBrowse_, Across({close, Stretch(), MyOk("Dodaj", [this] { Edit(false); }),
                                      MyOk("Zmień", [this] { Edit(true); }), MyOk("Usuń", [this] { DelHost(); })})});
        oBrowse_->ItemSelected = [this] { Edit(true); };
        close->setFocus();
    }

private:
    void Edit(bool lEdit)
    {
        EdycjaHosta(this, lEdit, oHosts_);
        oBrowse_->RefreshAll();
    }

    void DelHost()
    {
        if (oHosts_.Eof()) {
            Komunikat(this, "Brak jakichkolwiek hostów ! Usunięcie niemożliwe.");
        } else if (MyOkCancel(this, "Czy na pewno chcesz usunąć wskazany zapis ?")) {
            oHosts_.Erase();
            oBrowse_->RefreshAll();
        }
    }

    /// Every way of closing the window comes here.
    void reject() override
    {
        oHosts_.Sort(&HostRecord::Host);
        oBrowse_->RefreshAll();
        const auto failure = FailureOfSave([this] { WriteHostSec(GetSrvPatch(), oHosts_.Rows()); });
        if (!failure || MyOkCancel(this, *failure + "\n\nCzy zamknąć okno bez zapisania zmian ?"))
            MyDialog::reject();
    }

    RecordTable<HostRecord> oHosts_{GetHostObj(GetSrvPatch())};
    MyBrowse* oBrowse_ = new MyBrowse(oHosts_, {{"Nazwa", 12, oHosts_.Reader(&HostRecord::Name)},
                                                {"Host", 12, oHosts_.Reader(&HostRecord::Host)},
                                                {"eMail", 12, oHosts_.Reader(&HostRecord::Mail)}});
};

} // namespace

void ServLokalizacje(QWidget* oParent, Clock& clock)
{
    WithServiceStopped(oParent, clock, [&] { HostList(oParent).Run(); });
}

} // namespace kalvero
