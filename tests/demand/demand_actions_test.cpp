// Which rows each action of the demand monitor takes into its document, and what it recosts afterwards.

#include "demand_fixture.h"

#include "demand/issue_actions.h"
#include "demand/receipt_actions.h"
#include "support/windows/user.h"

#include <fmt/ranges.h>

namespace kalvero {
namespace {

using namespace testing;

class DemandActions : public DemandTest, public WithGui {
protected:
    /// The monitor as the storekeeper sees it, with the bonded warehouse too.
    DemandActions() { Sql("UPDATE Uprawn SET Prawa='1111' WHERE Kod='04SP'"); }

    /// Runs `action` on the list's row whose `field` holds `value`.
    void On(DataSet& data, const std::string& field, const std::string& value,
            const std::function<void(const ActionContext&)>& action)
    {
        data.GoTop();
        while (!data.Eof() && TransSql("%1", {data.Current().Get(field)}) != value)
            data.Skip();
        ASSERT_FALSE(data.Eof()) << field << " " << value;
        MonitorList list{data, [this] { ++repaints; }};
        action({ctx, *session.xoAdo, nullptr, list});
    }

    /// The lines of the one document made, as "index|warehouse|quantity|order|batch|Lp".
    Lines Lines_() const
    {
        EXPECT_THAT(documents.calls, SizeIs(1));
        Lines lines;
        for (const auto& line : documents.calls.back().lines) {
            lines.push_back(fmt::format("{}|{}|{}|{}|{}|{}", line.cIndeks, line.cKodMag, line.nIlosc,
                                        line.cNrZlec.value_or("-"), line.cPartia.value_or("-"),
                                        line.nLp ? std::to_string(*line.nLp) : "-"));
        }
        return lines;
    }

    int repaints = 0;
};

TEST_F(DemandActions, IssueTheRowsThatTheyStandFor)
{
    const struct {
        const char* name;
        std::string lp;
        std::function<void(const ActionContext&)> action;
        Lines lines;
        Lines recosted;
    } cases[] = {
        {"one row",
         "4",
         [](const ActionContext& a) { Wydanie(a); },
         {"20K002|01SU|148.5|ZP/103/26|N261215|4"},
         {"IdZlec=3"}},
        {"the order",
         "4",
         WydanieZlec,
         {"20K002|01SU|148.5|ZP/103/26|N261215|4", "21C001|01SU|297|ZP/103/26||5", "75K001|02OP|9000|ZP/103/26||7"},
         {"IdZlec=3"}},
        // Main components go out under the batch that their order produces.
        {"the day",
         "4",
         [](const ActionContext& a) { WydanieDnia(a); },
         {"20K002|01SU|148.5|ZP/103/26|N261215|4", "21C001|01SU|297|ZP/103/26||5", "75L001|02OP|8000|ZP/102/26||6",
          "75K001|02OP|9000|ZP/103/26||7", "22S001|04SP|187.5|ZP/104/26|P261215|8", "74B050|04SP|1200|ZP/104/26||9"},
         {"IdZlec IN (3,3,2,3,4,4)"}},
        {"the day's excise stamps",
         "4",
         [](const ActionContext& a) { WydanieDnia(a, true); },
         {"74B050|04SP|1200|ZP/104/26||9"},
         {}},
        {"the item in every order",
         "7",
         [](const ActionContext& a) { WydanieKod(a); },
         {"75K001|02OP|3000|ZP/102/26||3", "75K001|02OP|9000|ZP/103/26||7"},
         {"IdZlec IN (2,3)"}},
        {"the item in its order", "7", WydanieApi, {"75K001|02OP|9000|ZP/103/26||7"}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        documents.calls.clear();
        refresh.conditions.clear();
        auto data = Upper();
        On(data, "Lp", c.lp, c.action);
        EXPECT_THAT(Lines_(), ElementsAreArray(c.lines));
        EXPECT_EQ(documents.calls.back().kind, DokKind::RW);
        EXPECT_THAT(refresh.conditions, ElementsAreArray(c.recosted));
    }
}

TEST_F(DemandActions, IssueAsTheDaysExciseStampsOnlyItemsWhoseCodeBeginsWith74)
{
    // A code that only looks like a stamp's behind a blank is no stamp.
    Sql("INSERT INTO Towary (Kod, Nazwa, JmDef, MgPar) VALUES (' 74B051', N'Etykieta', 'szt', 0)");
    Sql("INSERT INTO PrdAlert (Lp, IdZlec, NrZlec, DataP, Indeks, Nazwa, IdMagaz, Ilosc, IloscRw) "
        "VALUES (40, 4, 'ZP/104/26', '2026-12-15', ' 74B051', N'Etykieta', '04SP', 50, 0)");
    auto data = Upper();
    On(data, "Lp", "4", [](const ActionContext& a) { WydanieDnia(a, true); });
    EXPECT_THAT(Lines_(), ElementsAre("74B050|04SP|1200|ZP/104/26||9"));
}

TEST_F(DemandActions, IssueFromTheSettlementListUnderItsLp)
{
    auto data = Lower();
    On(data, "Lp", "6", [](const ActionContext& a) { WydanieKod(a); });
    EXPECT_THAT(Lines_(), ElementsAre("76B070|02OP|3000|ZP/102/26||6"));
}

TEST_F(DemandActions, LeaveTheListAsItWasWhenTheDocumentIsGivenUp)
{
    documents.saves = false;
    auto data = Upper();
    On(data, "Lp", "7", WydanieZlec);
    EXPECT_THAT(refresh.conditions, IsEmpty());
    EXPECT_EQ(data.RecNo(), 1);
    EXPECT_EQ(repaints, 1);

    documents.saves = true;
    Sql("UPDATE PrdAlert SET DokRw=9 WHERE NrZlec='ZP/103/26'");
    On(data, "Lp", "7", WydanieZlec);
    EXPECT_THAT(Shown(data, {"Lp"}), Not(testing::Contains("7"))) << "saved, the list is read again";
}

TEST_F(DemandActions, RecostNoOrderWhenTheOrderHadNothingLeft)
{
    Sql("UPDATE PrdAlert SET IloscRw=Ilosc WHERE NrZlec='ZP/103/26'");
    auto data = Upper();
    On(data, "Lp", "7", WydanieZlec);
    EXPECT_THAT(documents.calls.back().lines, IsEmpty());
    EXPECT_THAT(refresh.conditions, IsEmpty());
}

TEST_F(DemandActions, ReceiveCulletAndIssueBottlesOfTheBottleList)
{
    const struct {
        const char* name;
        std::string order;
        std::function<void(const ActionContext&, MonitorList&)> action;
        DokKind kind;
        Lines lines;
    } cases[] = {
        // 90 broken, 12.6 received; a hundred bottles weigh 21.
        {"cullet of an order",
         "ZP/101/26",
         [](const ActionContext& a, MonitorList&) { Przyjecie(a); },
         DokKind::PW,
         {"80S005|09MO|16.3|ZP/101/26|-|-"}},
        {"cullet of a day",
         "ZP/102/26",
         [](const ActionContext& a, MonitorList&) { PrzyjecieDnia(a); },
         DokKind::PW,
         {"80S005|09MO|15.4|ZP/102/26|-|-", "80S005|09MO|3|ZP/104/26|-|-"}},
        // 5400 made and 40 broken, 5000 issued.
        {"bottles of an order", "ZP/102/26", WydanieBut, DokKind::RW, {"76B070|02OP|440|ZP/102/26|-|-"}},
        {"bottles of a day",
         "ZP/102/26",
         WydanieButDnia,
         DokKind::RW,
         {"76B070|02OP|440|ZP/102/26|-|-", "76B050|02OP|403|ZP/104/26|-|-"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        documents.calls.clear();
        auto bottles = Upper(true);
        auto settlements = Lower();
        settlements.GoTo(6);
        MonitorList lower{settlements, [] {}};
        On(bottles, "NrZlec", c.order, [&](const ActionContext& a) { c.action(a, lower); });
        EXPECT_THAT(Lines_(), UnorderedElementsAreArray(c.lines));
        EXPECT_EQ(documents.calls.back().kind, c.kind);
    }
}

TEST_F(DemandActions, IssueNoBottleForAnOrderThatHasNone)
{
    Sql("DELETE FROM PrdSpZl WHERE IdZlec=4 AND Indeks='76B050'");
    auto bottles = Upper(true);
    auto settlements = Lower();
    MonitorList lower{settlements, [] {}};
    On(bottles, "NrZlec", "ZP/102/26", [&](const ActionContext& a) { WydanieButDnia(a, lower); });
    EXPECT_THAT(Lines_(), ElementsAre(StartsWith("76B070|")));

    documents.calls.clear();
    On(bottles, "NrZlec", "ZP/104/26", [&](const ActionContext& a) { WydanieBut(a, lower); });
    EXPECT_THAT(Lines_(), IsEmpty());
}

TEST_F(DemandActions, TakeMaterialsBack)
{
    auto settlements = Lower();
    On(settlements, "Lp", "1", PrzyjecieZlec);
    EXPECT_THAT(Lines_(), ElementsAre("20K001|01SU|12.5|ZP/101/26|K2609|-", "75K001|02OP|200|ZP/101/26||-"));
    EXPECT_EQ(documents.calls.back().lines.front().nIdPart, 41);
    EXPECT_EQ(documents.calls.back().kind, DokKind::ZM);
    EXPECT_THAT(refresh.conditions, ElementsAre("IdZlec=1"));

    // Only the upper list says how much.
    for (const bool upper : {false, true}) {
        documents.calls.clear();
        On(settlements, "Lp", "3", [upper](const ActionContext& a) { PrzyjecieZw(a, upper); });
        EXPECT_THAT(Lines_(), ElementsAre(fmt::format("75K001|02OP|{}|ZP/101/26||-", upper ? 200 : 0)));
    }
}

TEST_F(DemandActions, ReturnByBatchAndReloadOnlyWhenAReturnWasMade)
{
    auto settlements = Lower();
    for (const bool saves : {false, true}) {
        procedures.saves = saves;
        On(settlements, "Lp", "1",
           [](const ActionContext& a) { MonZwrotPartii(a, "ZP/101/26", std::string("20K001"), 12.5); });
    }
    EXPECT_THAT(procedures.returns, ElementsAre("ZP/101/26|20K001|12.500000", "ZP/101/26|20K001|12.500000"));
    EXPECT_THAT(refresh.conditions, ElementsAre("IdZlec=1"));
    EXPECT_EQ(repaints, 1);
}

} // namespace
} // namespace kalvero
