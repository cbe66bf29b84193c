#include "settings/host_editor.h"

#include "mail/send_mail.h"
#include "platform/os/site.h"
#include "platform/ui/dialog.h"
#include "platform/ui/gui.h"
#include "platform/ui/messages.h"

#include <fmt/core.h>

namespace kalvero {
namespace {

bool SendTestMail(QWidget* oDlg, const std::string& cMail)
{
    const MyInfo wait(oDlg, {"Proszę czekać", "Trwa wysyłanie wiadomości"});
    const MailToSend mail{
        {MailAddress::Parse(cMail)}, "Wiadomość testowa", "To jest wiadomość testowa serwisu wysłania danych"};
    bool sent = false;
    AwaitInBackground([&] { sent = SendMailWww(mail, ReadKalveroIni(GetSrvPatch())); });
    return sent;
}

void MailHost(QWidget* oDlg, const std::string& cMail)
{
    if (IsBlank(cMail))
        Komunikat(oDlg, "Nie wprowadzono adresu pocztowego hosta !");
    else if (!SendTestMail(oDlg, cMail))
        Komunikat(oDlg, fmt::format("Nie udało się wysłać wiadomości testowej !\nPowód podaje plik {}.", kDefaultLog));
}

bool CheckOkHost(MyDialog& oDlg, QLineEdit* oMail, QLineEdit* oNazwa, QLineEdit* oHost)
{
    if (IsBlank(TextOf(oMail)))
        return oDlg.Refuse("adres mailowy hosta nie może byc pusty !", oMail);
    if (IsBlank(TextOf(oNazwa)))
        return oDlg.Refuse("Nazwa hosta nie może byc pusta !", oNazwa);
    // In the file, a semicolon ends each of these two.
    for (auto* field : {oNazwa, oHost}) {
        if (Contains(TextOf(field), ";"))
            return oDlg.Refuse("Nazwa i host nie mogą zawierać średnika !", field);
    }
    return true;
}

} // namespace

void EdycjaHosta(QWidget* oDlg, bool lEdit, RecordTable<HostRecord>& oHosts)
{
    lEdit = lEdit && !IsBlank(oHosts.Current().Name);
    auto row = lEdit ? oHosts.Current() : HostRecord();

    MyDialog editor(oDlg, lEdit ? "Zmiana serwera" : "Nowy serwer", {343, 296}, {368, 197});
    auto* oNazwa = Entry(row.Name);
    auto* oHost = Entry(row.Host);
    auto* oMail = Entry(row.Mail);
    auto* test = MyOk(
        "Test", [&] { MailHost(&editor, TextOf(oMail)); }, 48);
    auto* save = editor.SaveButton("Zapisz", [&] { return CheckOkHost(editor, oMail, oNazwa, oHost); });
    auto* fields = Fields(72, {{"Nazwa", oNazwa}, {"Host", oHost}, {"eMail", oMail, test}});
    editor.SetContent(
        {MyStatic("Lokalizacja", {fields, Stretch()}), Across({save, editor.CloseButton("Anuluj"), Stretch()})});
    lEdit ? save->setFocus() : oNazwa->setFocus();
    if (!editor.Run())
        return;

    row.Name = TextOf(oNazwa);
    row.Host = TextOf(oHost);
    row.Mail = TextOf(oMail);
    oHosts.Replace(!lEdit, row);
}

} // namespace kalvero
