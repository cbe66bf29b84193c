// The tray menu's entries for each role, and the codes and intervals that they set.

#include "desktop/tray_menu.h"
#include "support/clocks.h"
#include "support/site_fixture.h"

#include <fmt/format.h>

namespace kalvero {
namespace {

using namespace testing;

using Flag = bool PublicVariables::*;
using P = PublicVariables;

class TrayMenuOf : public SiteTest {
protected:
    /// Of a station on which these flags are the opposite of their defaults.
    Menu Station(const std::vector<Flag>& flipped)
    {
        publics.emplace().xaBackup = backups;
        for (const auto flag : flipped)
            (*publics).*flag ^= true;
        return TrayMenu(*publics, UserVar, clock);
    }

    /// "-" is a separator, and what is disabled stands in brackets.
    static std::string Captions(const Menu& menu)
    {
        Lines captions;
        for (const auto& entry : menu) {
            const auto caption = entry.caption.empty() ? "-" : entry.caption;
            captions.push_back(entry.enabled ? caption : "(" + caption + ")");
        }
        return fmt::format("{}", fmt::join(captions, ", "));
    }

    /// The same with the codes that the entries of a submenu set, in place of their captions.
    std::string Codes(const Menu& menu, const std::string& submenu)
    {
        auto entries = std::ranges::find(menu, submenu, &MenuEntry::caption)->submenu;
        for (auto& entry : entries) {
            if (!entry.caption.empty() && entry.action) {
                entry.action();
                entry.caption = std::to_string(publics->xCmd);
            }
        }
        return Captions(entries);
    }

    std::optional<PublicVariables> publics;
    Lines backups;
    UserVariables UserVar{"anna"};
    FakeClock clock;
};

TEST_F(TrayMenuOf, EachRoleHasItsEntries)
{
    const std::string end = "Zamknij menu, Zakończ";
    const std::string sap = "Monitor produkcji, -, Dane SAP, -, Moduł wydruków, Raporty, -, ";
    const std::pair<std::vector<Flag>, std::string> roles[] = {
        {{}, "Monitor produkcji, -, Moduł wydruków, " + end},
        {{&P::xAdmin, &P::xSuper}, "Monitor produkcji, -, Moduł wydruków, " + end},
        {{&P::xStopKvr}, "Moduł wydruków, " + end},
        {{&P::xBazaProd}, "Moduł wydruków, " + end},
        {{&P::xKlient}, end},
        {{&P::xService, &P::xTolmera, &P::xAdmin}, "Manager serwisu, Lokalizacje, -, " + end},
        {{&P::xService, &P::xMezu}, "Manager serwisu, Lokalizacje, -, Close menu, Close"},
        {{&P::xMezu, &P::xTolmera, &P::xAdmin, &P::xSuper}, "Fiscal daily raport, -, Close menu, Close"},
        {{&P::xMezu, &P::xKlient}, "Close menu, Close"},
        {{&P::xTolmera, &P::xSuper}, sap + end},
        {{&P::xTolmera, &P::xAdmin}, sap + "Timer, " + end},
        {{&P::xTolmera, &P::xAdmin, &P::xSuper}, sap + "Czynności administracyjne, -, Timer, " + end},
        {{&P::xTolmera, &P::xSqlOn}, "(Monitor produkcji), -, (Dane SAP), -, Moduł wydruków, Raporty, -, " + end},
        {{&P::xTolmera, &P::xSqlOn, &P::xKlient}, "(Dane SAP), -, " + end},
        {{&P::xTolmera, &P::xSqlOn, &P::xStopKvr}, "Moduł wydruków, Raporty, -, " + end},
    };
    for (const auto& [flipped, captions] : roles)
        EXPECT_EQ(Captions(Station(flipped)), captions);

    backups = {"daily"};
    EXPECT_EQ(Captions(Station({&P::xTolmera, &P::xSuper})), sap + "Archiwizacja bazy danych, -, " + end);
    EXPECT_EQ(Captions(Station({&P::xTolmera})), sap + end);
}

TEST_F(TrayMenuOf, SubmenusSetTheirCodes)
{
    const struct {
        std::vector<Flag> flipped;
        std::string submenu, codes;
    } cases[] = {
        {{}, "Monitor produkcji", "Kontrola bazy co, 1, 2"},
        {{&P::xTolmera}, "Monitor produkcji", "Kontrola bazy co, 1, 2, (-), (3), -, 5"},
        {{}, "Moduł wydruków", "50, -, 104"},
        {{&P::xSuper}, "Moduł wydruków", "50, 52, -, 104"},
        {{&P::xWydruki, &P::xSuper, &P::xTolmera}, "Moduł wydruków", "103, 155, 104"},
        {{&P::xTolmera}, "Moduł wydruków", "(102), (201), (106), 107, -, 50, -, 103, 155, 104"},
        {{&P::xTolmera, &P::xReadFisk}, "Moduł wydruków", "102, 201, 106, 107, -, 50, -, 103, 155, 104"},
        {{&P::xTolmera, &P::xReadFisk, &P::xSqlOn},
         "Moduł wydruków",
         "102, (201), (106), 107, -, 50, -, 103, 155, 104"},
        {{&P::xTolmera}, "Dane SAP", "4, 14, -, 7, -, 6, -, 61, 62, -, 63, -, 68, 70"},
        {{&P::xTolmera}, "Raporty", "60, -, 64, 65, 66, 67, -, 71, 72, -, 74, -, 73"},
        {{&P::xTolmera, &P::xAdmin, &P::xSuper}, "Czynności administracyjne", "150, 151, 152"},
        {{&P::xTolmera, &P::xAdmin, &P::xSuper, &P::xExchReady}, "Czynności administracyjne", "120, -, 150, 151, 152"},
    };
    for (const auto& [flipped, submenu, codes] : cases)
        EXPECT_EQ(Codes(Station(flipped), submenu), codes);

    UserVar("CheckProd", "Yes, please");
    EXPECT_EQ(Codes(Station({&P::xTolmera}), "Monitor produkcji"), "Kontrola bazy co, 1, 2, (-), 3, -, 5");
}

TEST_F(TrayMenuOf, ChosenIntervalIsStoredAndCarriesTheMark)
{
    const auto intervals = Station({}).front().submenu.front().submenu;
    const auto marked = [&] {
        auto entries = TrayMenu(*publics, UserVar, clock).front().submenu.front().submenu;
        std::erase_if(entries, std::not_fn(&MenuEntry::checked));
        return Captions(entries);
    };
    EXPECT_EQ(marked(), "5 sekund");
    intervals.at(8).action();
    EXPECT_EQ(marked() + " " + UserVar("CheckInt"), "3 godziny 1080000");
    intervals.at(9).action();
    EXPECT_EQ(marked() + " " + UserVar("CheckInt"), "brak 0");
    publics->nInterVal = 1234;
    EXPECT_EQ(marked(), "");
}

} // namespace
} // namespace kalvero
