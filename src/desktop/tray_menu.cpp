#include "desktop/tray_menu.h"

#include "desktop/main_loop.h"
#include "settings/host_list.h"
#include "settings/service_monitor.h"

namespace kalvero {
namespace {

/// An entry that sets a command code. One without a caption is a separator.
struct Command {
    std::string_view caption;
    int code = 0;
    bool shown = true;
    bool enabled = true;
};

constexpr Command Line(bool shown = true)
{
    return {.shown = shown};
}

constexpr struct {
    std::string_view caption;
    int nInterVal;
} kIntervals[] = {
    {"5 sekund", 500},    {"10 sekund", 1000},   {"30 sekund", 3000},   {"1 minutę", 6000},     {"10 minut", 60000},
    {"30 minut", 180000}, {"1 godzinę", 360000}, {"2 godziny", 720000}, {"3 godziny", 1080000}, {"brak", 0},
};

Menu& operator+=(Menu& menu, const Menu& more)
{
    menu.insert(menu.end(), more.begin(), more.end());
    return menu;
}

Menu Commands(PublicVariables& publics, std::initializer_list<Command> commands)
{
    Menu menu;
    for (const auto& command : commands) {
        const auto action = [&publics, code = command.code] { publics.xCmd = code; };
        if (command.shown)
            menu.push_back({.caption = std::string(command.caption), .action = action, .enabled = command.enabled});
    }
    return menu;
}

MenuEntry Intervals(PublicVariables& publics, UserVariables& UserVar)
{
    Menu menu;
    for (const auto& [caption, nInterVal] : kIntervals) {
        const auto choose = [&publics, &UserVar, chosen = nInterVal] {
            publics.nInterVal = chosen;
            UserVar("CheckInt", std::to_string(chosen));
        };
        menu.push_back({.caption = std::string(caption), .action = choose, .checked = publics.nInterVal == nInterVal});
    }
    return {.caption = "Kontrola bazy co", .submenu = menu};
}

MenuEntry Production(PublicVariables& publics, UserVariables& UserVar)
{
    const bool sap = !publics.xTolmera;
    const auto allowed = [&](const std::string& cKey) { return UserVar(cKey).starts_with("Yes") && publics.xSqlOn; };
    Menu menu = {Intervals(publics, UserVar)};
    menu += Commands(publics, {
                                  {"Podgląd zapotrzebowania", 1},
                                  {"Podgląd raportów produkcji", 2},
                                  {.shown = sap, .enabled = allowed("CheckZlec")},
                                  {"Wykaz dokumentów magazynowych", 3, sap, allowed("CheckProd")},
                                  Line(sap),
                                  {"Raport dzienny", 5, sap},
                              });
    return {.caption = "Monitor produkcji", .submenu = menu, .enabled = publics.xSqlOn};
}

MenuEntry SapData(PublicVariables& publics)
{
    const auto menu = Commands(publics, {
                                            {"Stany magazynowe", 4},
                                            {"Cenniki", 14},
                                            Line(),
                                            {"Inwentaryzacja", 7},
                                            Line(),
                                            {"Zestawienie obrotów i sald", 6},
                                            Line(),
                                            {"Rejestr sprzedaży VAT", 61},
                                            {"Rejestr zakupu VAT", 62},
                                            Line(),
                                            {"Rozchód dzienny", 63},
                                            Line(),
                                            {"Raport kontrahentów", 68},
                                            {"Raport wysyłki", 70},
                                        });
    return {.caption = "Dane SAP", .submenu = menu, .enabled = publics.xSqlOn};
}

MenuEntry Printing(PublicVariables& publics)
{
    const bool sap = !publics.xTolmera;
    const bool fiscal = publics.xWydruki && sap;
    const bool queries = publics.xReadFisk && publics.xSqlOn;
    const auto menu =
        Commands(publics, {
                              {"Konfiguracja wydruków", 102, fiscal, publics.xReadFisk},
                              {"Paragony oczekujące na wydruk", 201, fiscal, queries},
                              {"Konfiguracja zapytania", 106, fiscal, queries},
                              {"Wykonaj raport fiskalny", 107, fiscal},
                              Line(fiscal),
                              {"Konfiguracja wydruków seryjnych", 50, publics.xWydruki},
                              {"Konfiguracja drukarek tekstowych", 52, publics.xWydruki && publics.xSuper},
                              Line(publics.xWydruki),
                              {"Status modułu wydruków", 103, sap},
                              {"Statystyka modułu wydruków", 155, sap},
                              {"Monitor modułu wydruków", 104},
                          });
    return {.caption = "Moduł wydruków", .submenu = menu};
}

MenuEntry Reports(PublicVariables& publics)
{
    const auto menu = Commands(publics, {
                                            {"Raporty dowolne", 60},
                                            Line(),
                                            {"Raport banderol", 64},
                                            {"Raport surowców produkcyjnych", 65},
                                            {"Raport akcyzowy", 66},
                                            {"Meldunek dzienny", 67},
                                            Line(),
                                            {"Stany magazynowe (EDI)", 71},
                                            {"Raport sprzedaży (EDI)", 72},
                                            Line(),
                                            {"Raport błędnych kontrahentów", 74},
                                            Line(),
                                            {"Raporty automatyczne", 73},
                                        });
    return {.caption = "Raporty", .submenu = menu};
}

Menu Administration(PublicVariables& publics)
{
    const Command backup{"Archiwizacja bazy danych", 105, !publics.xaBackup.empty()};
    if (!publics.xAdmin)
        return Commands(publics, {backup, Line(backup.shown)});
    const auto menu = Commands(publics, {
                                            {"Wysyłka danych do centrali", 120, publics.xExchReady},
                                            backup,
                                            Line(publics.xExchReady || backup.shown),
                                            {"Przegląd wyzwalaczy", 150},
                                            {"Przegląd widoków", 151},
                                            {"Przegląd procedur", 152},
                                        });
    return {{.caption = "Czynności administracyjne", .submenu = menu}, kSeparator};
}

Menu ManagerEntries(Clock& clock)
{
    // The program has no hidden owner window: these are windows of their own, and the window manager gives the
    // focus back when they close.
    return {{"Manager serwisu", [&clock] { KonfigServ(nullptr, clock); }},
            {"Lokalizacje", [&clock] { ServLokalizacje(nullptr, clock); }},
            kSeparator};
}

Menu EditionEntries(PublicVariables& publics)
{
    return publics.xKlient ? Menu() : Commands(publics, {{"Fiscal daily raport", 107}, Line()});
}

Menu StationEntries(PublicVariables& publics, UserVariables& UserVar)
{
    const bool sap = !publics.xTolmera;
    Menu menu;
    if (!publics.xKlient && publics.xBazaProd && !publics.xStopKvr)
        menu += {Production(publics, UserVar), kSeparator};
    if (sap && !publics.xStopKvr)
        menu += {SapData(publics), kSeparator};
    if (!publics.xKlient)
        menu += {Printing(publics)};
    if (sap && !publics.xKlient)
        menu += {Reports(publics), kSeparator};
    if (sap && publics.xSuper)
        menu += Administration(publics);
    return menu += Commands(publics, {{"Timer", 153, sap && publics.xAdmin}});
}

} // namespace

Menu TrayMenu(PublicVariables& publics, UserVariables& UserVar, Clock& clock)
{
    auto menu = publics.xService ? ManagerEntries(clock)
                : publics.xMezu  ? EditionEntries(publics)
                                 : StationEntries(publics, UserVar);
    return menu += {{publics.xMezu ? "Close menu" : "Zamknij menu"},
                    {publics.xMezu ? "Close" : "Zakończ", [&publics] { WyjscieZProgramu(publics); }}};
}

void MenuTrayIco(Point aPos, PublicVariables& publics, UserVariables& UserVar, Clock& clock)
{
    constexpr int kAbovePointer = 12;
    PopUp(TrayMenu(publics, UserVar, clock), {aPos.x, aPos.y - kAbovePointer}, "Dravnik");
}

} // namespace kalvero
