#include "settings/definition_editor.h"

#include "platform/ui/dialog.h"

namespace kalvero {
namespace {

/// Module, procedure, and the place of the file's name.
const std::vector<std::string> kTemplates = {
    "ZqExchange.Dll,CmdImportXmlFv,%1",
    "ZqExchange.Dll,CmdImportXmlKon,%1",
    "ZqExchange.Dll,CmdImportXmlDk,%1",
    "ZqExchange.Dll,CmdExpRz,%1",
    "Program.Exe,DekrFv,%1",
    "Program.Exe,DekrFk,%1",
    "Program.Exe,DekrKs,%1",
    "Program.Exe,DekrO1,%1",
    "Program.Exe,DekrO2,%1",
    "Program.Exe,DekrSp,%1",
    "Program.Exe,Rozrach,%1",
    "Program.Exe,DekrPa,%1",
    "ZqExchange.Dll,CmdExpSpr,%1",
    "ZqFk.Dll,CmdOdtworzStany,%1",
    "ZqExchange.Dll,CmdUpdSpr,%1",
};

bool CheckAkcja(MyDialog& oDlg, QLineEdit* oMaska, QComboBox* oCmd)
{
    if (IsBlank(TextOf(oMaska)))
        return oDlg.Refuse("Nie określono maski plików !", oMaska);
    // In the file, a semicolon ends the mask.
    if (Contains(TextOf(oMaska), ";"))
        return oDlg.Refuse("Maska plików nie może zawierać średnika !", oMaska);
    if (IsBlank(TextOf(oCmd)))
        return oDlg.Refuse("Brak określonej akcji !", oCmd);
    return true;
}

} // namespace

void DefCmdDll(QWidget* oDlg, bool lNew, RecordTable<Definition>& oDefCmd)
{
    lNew = lNew || IsBlank(oDefCmd.Current().Maska);
    auto row = lNew ? Definition() : oDefCmd.Current();

    MyDialog editor(oDlg, lNew ? "Nowe zadanie" : "Zmiana zadania", {384, 262}, {318, 179});
    auto* oMaska = Entry(Trim(row.Maska));
    auto* oCmd = DropDown(kTemplates, Trim(row.Akcja));
    auto* save = editor.SaveButton("Zapisz", [&] { return CheckAkcja(editor, oMaska, oCmd); });
    auto* fields = Fields(84, {{"Maska plików", oMaska, Stretch()}, {"Polecenie", oCmd}});
    editor.SetContent({MyStatic("Konifguracja polecenia", {fields, Stretch()}),
                       Across({save, editor.CloseButton("Anuluj"), Stretch()})});
    lNew ? oMaska->setFocus() : save->setFocus();
    if (!editor.Run())
        return;

    row.Maska = TextOf(oMaska);
    row.Akcja = TextOf(oCmd);
    oDefCmd.Replace(lNew, row);
}

} // namespace kalvero
