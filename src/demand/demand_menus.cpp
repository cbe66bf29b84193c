#include "demand/demand_menus.h"

#include "demand/issue_actions.h"
#include "demand/receipt_actions.h"
#include "monitor/document_protocol.h"
#include "platform/ui/messages.h"

namespace kalvero {
namespace {

/// What a costing item recosts: a condition on the orders, with the values of the current row and working date.
struct Costing {
    std::string_view caption;
    std::string_view cTemplate;
    ValueList (*values)(const Row& row, Day xData);
};

int YearOf(Day day)
{
    return static_cast<int>(day.year());
}

int MonthOf(Day day)
{
    return static_cast<int>(static_cast<unsigned>(day.month()));
}

ValueList Year(const Row&, Day xData)
{
    return {YearOf(xData)};
}

ValueList YearAndMonth(const Row&, Day xData)
{
    return {YearOf(xData), MonthOf(xData)};
}

const Costing kCostings[] = {
    {"wskazanego zlecenia", "IdZlec=%1", [](const Row& row, Day) { return ValueList{row.Number("IdZlec")}; }},
    {"wszystkich zleceń tego indeksu", "Indeks='%1'",
     [](const Row& row, Day) { return ValueList{row.Text("PrIndeks")}; }},
    {"wszystkich zleceń tego rodzaju", "KlasC='%1'", [](const Row& row, Day) { return ValueList{row.Text("KlasC")}; }},
    {"wszystkich zleceń tego kodu", "KodZlec='%1'", [](const Row& row, Day) { return ValueList{row.Text("KodZlec")}; }},
    {},
    {"wszystkich zleceń wprowadzonych w tym roku", "YEAR(DataWpr)=%1", Year},
    {"wszystkich zleceń wprowadzonych w tym miesiącu", "YEAR(DataWpr)=%1 AND MONTH(DataWpr)=%2", YearAndMonth},
    {},
    {"wszystkich zleceń rozpoczynających się w tym roku", "YEAR(ISNULL(DataRoz,DataRozP))=%1", Year},
    {"wszystkich zleceń rozpoczynających się w tym miesiącu",
     "YEAR(ISNULL(DataRoz,DataRozP))=%1 AND MONTH(ISNULL(DataRoz,DataRozP))=%2", YearAndMonth},
    {},
    {"wszystkich zleceń kończących się w tym roku", "YEAR(ISNULL(DataZak,DataZakP))=%1", Year},
    {"wszystkich zleceń kończących się w tym miesiącu",
     "YEAR(ISNULL(DataZak,DataZakP))=%1 AND MONTH(ISNULL(DataZak,DataZakP))=%2", YearAndMonth},
};

const struct {
    std::string_view caption;
    std::string_view fields;
} kSorts[] = {
    {"Ułóż wg numeru zlecenia", "NrZlec"},
    {"Ułóż wg daty zlecenia", "DataP,NrZlec"},
    {"Ułóż wg indeksu", "Indeks,NrZlec"},
    {"Ułóż wg nazwy", "Nazwa,NrZlec"},
    {"Ułóż wg partii produkowanej", "PartProd,NrZlec"},
    {"Ułóż wg partii", "Partia,NrZlec"},
};

MenuEntry Item(std::string_view caption, std::function<void()> action)
{
    return {.caption = std::string(caption), .action = std::move(action)};
}

/// Recosts, then shows both lists as they are now: the other first.
std::function<void()> Recosting(const ActionContext& a, MonitorList& oData1, std::optional<std::string> cWhere)
{
    return [&a, &oData1, cWhere = std::move(cWhere)] {
        RefreshZlecenia(a.ctx, a.xoAdo, a.oDlg, cWhere);
        oData1.data.Reload();
        oData1.RefreshAll();
        a.list.data.Reload();
        a.list.RefreshAll();
    };
}

void AddCosting(Menu& menu, const ActionContext& a, MonitorList& oData1)
{
    menu.push_back(kSeparator);
    menu.push_back(Item("Nalicz kalkulację zleceń", Recosting(a, oData1, std::nullopt)));
    MenuEntry submenu{.caption = "Nalicz kalkulację zleceń dla ..."};
    for (const auto& costing : kCostings) {
        if (costing.caption.empty()) {
            submenu.submenu.push_back(kSeparator);
            continue;
        }
        // The values are those of the row at the moment of the choice.
        submenu.submenu.push_back(Item(costing.caption, [&a, &oData1, &costing] {
            const auto cWhere = TransSql(costing.cTemplate, costing.values(a.list.data.Current(), a.ctx.session.xData));
            Recosting(a, oData1, cWhere)();
        }));
    }
    menu.push_back(std::move(submenu));
}

void AddReturns(Menu& menu, const ActionContext& a, const Row& row, bool lUpperList)
{
    const bool toReturn = row.Number("IloscZ") > 0;
    const auto order = row.Text("NrZlec");
    const auto item = row.Text("Indeks");
    const double quantity = row.Number("IloscZ");
    const auto byBatch = [&a, order](std::optional<std::string> cIndeks, std::optional<double> nIlosc) {
        return [&a, order, cIndeks = std::move(cIndeks), nIlosc] { MonZwrotPartii(a, order, cIndeks, nIlosc); };
    };
    const auto plain = [&a, lUpperList] { PrzyjecieZw(a, lUpperList); };
    menu.push_back(kSeparator);
    if (!a.ctx.publics.xPrdPart) {
        if (toReturn)
            menu.push_back(Item("Zwrot surowca", plain));
        menu.push_back(Item("Zwrot surowców z całego zlecenia", [&a] { PrzyjecieZlec(a); }));
        if (toReturn)
            menu.push_back(Item("Zwrot partii dla wskazanego indeksu", byBatch(item, quantity)));
    } else {
        menu.push_back(Item("Zwrot surowców z całego zlecenia", byBatch(std::nullopt, std::nullopt)));
        if (toReturn)
            menu.push_back(Item("Zwrot surowca", row.Flag("MgPar") ? std::function(byBatch(item, quantity)) : plain));
    }
}

void AddOrderViews(Menu& menu, const ActionContext& a, const Row& row)
{
    const auto order = row.Text("NrZlec");
    const auto item = row.Text("Indeks");
    auto& orders = a.ctx.orders;
    menu.push_back(kSeparator);
    menu.push_back(Item("Pokaż dokumenty dla tego indeksu i zlecenia",
                        [&a, &orders, order, item] { orders.DokumentyZlecenia(a.oDlg, a.xoAdo, order, item); }));
    menu.push_back(Item("Pokaż dokumenty dla tego zlecenia",
                        [&a, &orders, order] { orders.DokumentyZlecenia(a.oDlg, a.xoAdo, order, std::nullopt); }));
    menu.push_back(Item("Pokaż wydane partie dla tego indeksu i zlecenia",
                        [&a, &orders, order, item] { orders.PartieZlecenia(a.oDlg, a.xoAdo, order, item); }));
    menu.push_back(Item("Pokaż wydane partie dla tego zlecenia",
                        [&a, &orders, order] { orders.PartieZlecenia(a.oDlg, a.xoAdo, order, std::nullopt); }));
}

} // namespace

Menu HelpDaneSur(const ActionContext& a, bool lUpperList, MonitorList* oData1, const ShownQueries& queries)
{
    const auto& publics = a.ctx.publics;
    const auto& data = a.list.data;
    const auto row = data.Current();

    Menu menu;
    if (!publics.xTolmera || NumberOf(row, "Ilosc") > 0)
        menu.push_back(Item("Wydaj surowiec", [&a] { Wydanie(a); }));
    menu.push_back(Item("Wydaj surowce na całe zlecenie", [&a] { WydanieZlec(a); }));
    menu.push_back(Item("Wydaj surowce dla całego dnia", [&a] { WydanieDnia(a); }));
    menu.push_back(Item("Wydaj ten surowiec na wszystkie zlecenia", [&a] { WydanieKod(a); }));
    if (publics.xPrdTyp.starts_with("L") && data.IsField("Il_Api") && NumberOf(row, "Il_Api") > 0)
        menu.push_back(Item("Wydaj ten surowiec na całe zlecenie (wg zawartości API)", [&a] { WydanieApi(a); }));
    if (publics.xTolmera && data.IsField("IloscZ"))
        AddReturns(menu, a, row, lUpperList);
    if (publics.xPrdTyp == "P") {
        menu.push_back(kSeparator);
        menu.push_back(Item("Wydaj surowiec (spirytus)", [&a] { Wydanie(a, IssueOf::Spirit); }));
        menu.push_back(Item("Wydaj surowiec (banderole)", [&a] { Wydanie(a, IssueOf::ExciseStamps); }));
        menu.push_back(Item("Zwrot surowca (banderole)", [&a] { PrzyjecieZw(a, false); }));
        menu.push_back(Item("Wydaj surowce dla całego dnia (banderole)", [&a] { WydanieDnia(a, true); }));
    }
    menu.push_back(kSeparator);
    menu.push_back(Item("Filtr", a.list.Filtr));
    if (oData1)
        AddCosting(menu, a, *oData1);
    menu.push_back(kSeparator);
    for (const auto& [caption, fields] : kSorts) {
        const auto order = fields == "DataP,NrZlec" && !data.IsField("DataP") ? "DataR,NrZlec" : std::string(fields);
        menu.push_back(Item(caption, [&a, order] {
            a.list.data.SortAdo(order);
            a.list.RefreshAll();
        }));
    }
    if (!queries.scSql.empty() && (publics.xProgramer || publics.xTest)) {
        menu.push_back(kSeparator);
        menu.push_back(
            Item("Pokaż zapytanie SQL", [&a, text = queries.scSql] { OknoBledow(a.oDlg, "Zapytanie SQL", text); }));
        menu.push_back(Item("Pokaż pełne zapytanie SQL",
                            [&a, text = queries.scSqlWhere] { OknoBledow(a.oDlg, "Zapytanie SQL", text); }));
    }
    AddOrderViews(menu, a, row);
    menu.push_back(kSeparator);
    menu.push_back(Item("Definiuj kolumny", a.list.DefColumny));
    return menu;
}

Menu HelpDaneBut(const ActionContext& a, MonitorList& oRozl)
{
    Menu menu = {
        Item("Przyjmij stłuczkę", [&a] { Przyjecie(a); }),
        Item("Wydaj butelki", [&a, &oRozl] { WydanieBut(a, oRozl); }),
        kSeparator,
        Item("Przyjmij stłuczki z całego dnia", [&a] { PrzyjecieDnia(a); }),
        Item("Wydaj butelki z całego dnia", [&a, &oRozl] { WydanieButDnia(a, oRozl); }),
        kSeparator,
        Item("Definiuj kolumny", a.list.DefColumny),
    };
    // Nothing broke, so there is no cullet to receive.
    menu.front().enabled = a.list.data.Current().Number("Ilosc2") != 0;
    return menu;
}

} // namespace kalvero
