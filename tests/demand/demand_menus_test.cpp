// What the context menus of the demand monitor offer, row by row and setting by setting.

#include "demand_fixture.h"

#include "demand/demand_menus.h"

namespace kalvero {
namespace {

using namespace testing;

/// The captions, with "-" for a separator, and a submenu after its caption in brackets.
Lines Captions(const Menu& menu)
{
    Lines captions;
    for (const auto& entry : menu) {
        auto caption = entry.caption.empty() ? "-" : entry.caption;
        if (!entry.enabled)
            caption += " (disabled)";
        if (!entry.submenu.empty())
            caption += " [" + std::to_string(Captions(entry.submenu).size()) + "]";
        captions.push_back(caption);
    }
    return captions;
}

class DemandMenus : public DemandTest {
protected:
    Lines RawMaterialMenu(DataSet& data, size_t row, bool upper)
    {
        data.GoTo(row);
        MonitorList list{data, [] {}, [] {}, [] {}};
        auto other = Upper();
        MonitorList oData1{other, [] {}};
        const ActionContext a{ctx, *session.xoAdo, nullptr, list};
        return Captions(HelpDaneSur(a, upper, upper ? nullptr : &oData1, {"SELECT ##WHERE##", "SELECT"}));
    }

    const Lines tail = {"-",
                        "Filtr",
                        "-",
                        "Ułóż wg numeru zlecenia",
                        "Ułóż wg daty zlecenia",
                        "Ułóż wg indeksu",
                        "Ułóż wg nazwy",
                        "Ułóż wg partii produkowanej",
                        "Ułóż wg partii",
                        "-",
                        "Pokaż dokumenty dla tego indeksu i zlecenia",
                        "Pokaż dokumenty dla tego zlecenia",
                        "Pokaż wydane partie dla tego indeksu i zlecenia",
                        "Pokaż wydane partie dla tego zlecenia",
                        "-",
                        "Definiuj kolumny"};
};

Lines Concat(Lines head, const Lines& tail)
{
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

TEST_F(DemandMenus, OfferWhatTheRowAndTheSettingsAllow)
{
    const Lines issues = {"Wydaj surowiec", "Wydaj surowce na całe zlecenie", "Wydaj surowce dla całego dnia",
                          "Wydaj ten surowiec na wszystkie zlecenia"};
    const Lines spirit = {"-", "Wydaj surowiec (spirytus)", "Wydaj surowiec (banderole)", "Zwrot surowca (banderole)",
                          "Wydaj surowce dla całego dnia (banderole)"};
    const struct {
        const char* name;
        std::function<void()> set;
        size_t row;
        Lines head;
    } cases[] = {
        // Lp 3 has 8000 demanded, and nothing to return.
        {"as it is", [] {}, 1, Concat(issues, {"-", "Zwrot surowców z całego zlecenia"})},
        {"nothing demanded", [this] { Sql("UPDATE PrdAlert SET Ilosc=0 WHERE Lp=3"); }, 1,
         Concat({issues.begin() + 1, issues.end()}, {"-", "Zwrot surowców z całego zlecenia"})},
        {"something to return", [this] { Sql("UPDATE PrdAlert SET IloscZ=5 WHERE Lp=3"); }, 1,
         Concat(issues,
                {"-", "Zwrot surowca", "Zwrot surowców z całego zlecenia", "Zwrot partii dla wskazanego indeksu"})},
        {"returns by batch", [this] { publics.xPrdPart = true, Sql("UPDATE PrdAlert SET IloscZ=5 WHERE Lp=3"); }, 1,
         Concat(issues, {"-", "Zwrot surowców z całego zlecenia", "Zwrot surowca"})},
        {"SAP, and nothing demanded",
         [this] { publics.xTolmera = false, Sql("UPDATE PrdAlert SET Ilosc=0, IloscZ=5 WHERE Lp=3"); }, 1, issues},
        // Lp 4 has no active ingredient; Lp 8, of the bonded warehouse, has.
        {"medicines, without an ingredient", [this] { publics.xPrdTyp = "L1"; }, 2,
         Concat(issues, {"-", "Zwrot surowców z całego zlecenia"})},
        {"medicines", [this] { publics.xPrdTyp = "L1", Sql("UPDATE Uprawn SET Prawa='11' WHERE Kod='04SP'"); }, 6,
         Concat(Concat(issues, {"Wydaj ten surowiec na całe zlecenie (wg zawartości API)"}),
                {"-", "Zwrot surowców z całego zlecenia"})},
        {"spirits", [this] { publics.xPrdTyp = "P"; }, 1,
         Concat(Concat(issues, {"-", "Zwrot surowców z całego zlecenia"}), spirit)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        publics.xTolmera = true, publics.xPrdPart = false, publics.xPrdTyp = "";
        Sql("UPDATE PrdAlert SET Ilosc=8000, IloscZ=0 WHERE Lp=3; UPDATE Uprawn SET Prawa='10' WHERE Kod='04SP'");
        c.set();
        auto data = Upper();
        EXPECT_THAT(RawMaterialMenu(data, c.row, true), ElementsAreArray(Concat(c.head, tail)));
    }
}

TEST_F(DemandMenus, OfferCostingOnTheLowerListAndTheQueryToProgrammers)
{
    publics.xTest = true;
    auto data = Lower();
    const auto captions = RawMaterialMenu(data, 1, false);
    EXPECT_THAT(captions, IsSupersetOf({"Nalicz kalkulację zleceń", "Nalicz kalkulację zleceń dla ... [13]",
                                        "Pokaż zapytanie SQL", "Pokaż pełne zapytanie SQL"}));
    EXPECT_THAT(captions, Contains("Zwrot surowca")) << "Lp 1 has 12.5 to return";
}

TEST_F(DemandMenus, RecostWithTheValuesOfTheRow)
{
    Sql("UPDATE PrdZlec SET KodZlec='L''1' WHERE IdZlec=1");
    auto data = Lower();
    auto upper = Upper();
    std::vector<std::string> repainted;
    MonitorList list{data, [&] { repainted.push_back("lower"); }};
    MonitorList oData1{upper, [&] { repainted.push_back("upper"); }};
    const ActionContext a{ctx, *session.xoAdo, nullptr, list};
    const auto menu = HelpDaneSur(a, false, &oData1, {});
    const auto costing = std::ranges::find(menu, "Nalicz kalkulację zleceń dla ...", &MenuEntry::caption);
    ASSERT_NE(costing, menu.end());
    for (const auto& entry : costing->submenu) {
        if (entry.action)
            entry.action();
    }
    EXPECT_THAT(refresh.conditions,
                ElementsAre("IdZlec=1", "Indeks='10S001'", "KlasC='Rozlew soków'", "KodZlec='L''1'",
                            "YEAR(DataWpr)=2026", "YEAR(DataWpr)=2026 AND MONTH(DataWpr)=12",
                            "YEAR(ISNULL(DataRoz,DataRozP))=2026",
                            "YEAR(ISNULL(DataRoz,DataRozP))=2026 AND MONTH(ISNULL(DataRoz,DataRozP))=12",
                            "YEAR(ISNULL(DataZak,DataZakP))=2026",
                            "YEAR(ISNULL(DataZak,DataZakP))=2026 AND MONTH(ISNULL(DataZak,DataZakP))=12"));
    EXPECT_THAT(repainted, Each(AnyOf("upper", "lower")));
    EXPECT_THAT((Lines{repainted.begin(), repainted.begin() + 2}), ElementsAre("upper", "lower"));
}

TEST_F(DemandMenus, OfferTheCulletOnlyOfABottleRowWithCullet)
{
    auto bottles = Upper(true);
    auto settlements = Lower();
    MonitorList oRozl{settlements, [] {}};
    for (size_t row = 1; row <= bottles.LastRec(); ++row) {
        bottles.GoTo(row);
        MonitorList list{bottles, [] {}, [] {}, [] {}};
        const auto captions = Captions(HelpDaneBut({ctx, *session.xoAdo, nullptr, list}, oRozl));
        const bool cullet = bottles.Current().Number("Ilosc2") != 0;
        EXPECT_EQ(captions.front(), cullet ? "Przyjmij stłuczkę" : "Przyjmij stłuczkę (disabled)");
        EXPECT_THAT(captions, SizeIs(7));
    }
}

} // namespace
} // namespace kalvero
