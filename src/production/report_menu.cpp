#include "production/report_menu.h"

#include "platform/ui/messages.h"
#include "production/receipts.h"

namespace kalvero {
namespace {

MenuEntry Item(std::string_view caption, std::function<void()> action)
{
    return {.caption = std::string(caption), .action = std::move(action)};
}

} // namespace

Menu HelpDaneProd(const ActionContext& a, ReportMarks& aSel, const std::string& scSql)
{
    const auto receipt = [&a, &aSel](ReportsOf nMode) {
        return [&a, &aSel, nMode] { PrzyjecieMulti(a, nMode, aSel); };
    };
    const auto marking = [&a, &aSel](ReportsOf nMode) { return [&a, &aSel, nMode] { SelMulti(a.list, nMode, aSel); }; };
    Menu menu = {
        Item("Przyjmij na stan", [&a, &aSel] { PrzyjecieNaStan(a, aSel); }),
        Item("Przyjmij wszystko z tego dnia", receipt(ReportsOf::Date)),
        Item("Przyjmij wszystko z tego dnia dla tego indeksu", receipt(ReportsOf::DateAndItem)),
        Item("Przyjmij wszystko dla tego indeksu", receipt(ReportsOf::Item)),
        Item("Przyjmij wszystkie zaznaczone pozycje", receipt(ReportsOf::Marked)),
        kSeparator,
        Item("Filtr", a.list.Filtr),
        kSeparator,
        Item("Zaznacz wszystko z tego dnia", marking(ReportsOf::Date)),
        Item("Zaznacz wszystko z tego dnia dla tego indeksu", marking(ReportsOf::DateAndItem)),
        Item("Zaznacz wszystko dla tego indeksu", marking(ReportsOf::Item)),
    };
    const auto& publics = a.ctx.publics;
    if (!scSql.empty() && (publics.xProgramer || publics.xTest)) {
        menu.push_back(kSeparator);
        menu.push_back(Item("Pokaż zapytanie SQL", [&a, scSql] { OknoBledow(a.oDlg, "Zapytanie SQL", scSql); }));
    }
    menu.push_back(kSeparator);
    menu.push_back(Item("Definiuj kolumny", a.list.DefColumny));
    return menu;
}

} // namespace kalvero
