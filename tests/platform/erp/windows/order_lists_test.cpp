// The lists of an order's documents and batches, and its recosting, which shows nothing.
// The rows are worked out by hand from the document lines of tools/sample_plant.sql and those added here.

#include "platform/erp/windows/built_in_orders.h"
#include "platform/ui/gui.h"
#include "support/erp/session_fixture.h"
#include "support/windows/user.h"

namespace kalvero {
namespace {

using namespace testing;

class OrderLists : public SessionTest, WithGui {
protected:
    /// The rows of the list that `open` shows, as a monitor's worker thread would open it.
    Lines Shown(const std::string& title, const std::function<void(AdoDb& xoAdo)>& open)
    {
        Lines rows;
        const auto worker = session.ConnectSql("worker");
        Drive([&] { AwaitInBackground([&] { open(*worker); }); },
              [&] {
                  const Window list(title);
                  rows = list.Rows();
                  list.Click("Zamknij");
              });
        return rows;
    }

    BuiltInOrders orders{session};
};

TEST_F(OrderLists, DocumentsOfAnOrderComeInTheirOrder)
{
    session.xRoundIl = 1;
    const auto documents = [&](const std::string& cNrZlec, const std::optional<std::string>& cIndeks) {
        return [&, cNrZlec, cIndeks](AdoDb& xoAdo) { orders.DokumentyZlecenia(nullptr, xoAdo, cNrZlec, cIndeks); };
    };
    EXPECT_THAT(Shown("Dokumenty zlecenia ZP/101/26", documents("ZP/101/26", std::nullopt)),
                ElementsAre("RW|1/2026|30.11.2026|20K001|Koncentrat jabłkowy|01SU|660,0|K2609|magazynier",
                            "RW|1/2026|30.11.2026|76B033|Butelka 0,33 l|02OP|12 000,0||magazynier",
                            "RW|1/2026|30.11.2026|75K001|Kapsel złoty|02OP|12 200,0||magazynier",
                            "PW|1/2026|30.11.2026|10S001|Sok jabłkowy 0,33 l|03WG|7 200,0|J261130|magazynier",
                            "PW|2/2026|01.12.2026|10S001|Sok jabłkowy 0,33 l|03WG|2 400,0|J261130|magazynier",
                            "PW|2/2026|01.12.2026|80S005|Stłuczka szklana|09MO|12,6||magazynier"));

    Sql("INSERT INTO DokHead (IdDok, Typ, Rok, Numer, Data, [User]) VALUES (5, 'ZM', 2026, 1, '2026-12-16', 'anna');"
        "INSERT INTO DokPoz (IdDok, Lp, Indeks, Magazyn, Ilosc, Cena, NrZlec) VALUES"
        " (5, 1, '21D001', '01SU', 0.25, 1.9, 'ZP/102/26'), (5, 2, 'GONE', '01SU', 1, 1, 'Z''P')");
    EXPECT_THAT(Shown("Dokumenty zlecenia ZP/102/26, indeks 21D001", documents("ZP/102/26", "21D001")),
                ElementsAre("RW|2/2026|14.12.2026|21D001|Dwutlenek węgla|01SU|33,6||magazynier",
                            "ZM|1/2026|16.12.2026|21D001|Dwutlenek węgla|01SU|0,3||anna"));
    EXPECT_THAT(Shown("Dokumenty zlecenia Z'P", documents("Z'P", std::nullopt)),
                ElementsAre("ZM|1/2026|16.12.2026|GONE||01SU|1,0||anna"));
}

TEST_F(OrderLists, BatchesOfAnOrderAreWhatItKeptOfTheirIssues)
{
    // A second batch of the concentrate, and returns of part of the first and of all the caps.
    Sql("INSERT INTO DokHead (IdDok, Typ, Rok, Numer, Data, [User]) VALUES"
        " (5, 'ZM', 2026, 1, '2026-12-02', 'magazynier'), (6, 'RW', 2026, 3, '2026-12-01', 'magazynier');"
        "INSERT INTO DokPoz (IdDok, Lp, Indeks, Magazyn, Ilosc, Cena, NrZlec, IdZlec, Partia, IdPart) VALUES"
        " (5, 1, '20K001', '01SU', 12.5, 7.8, 'ZP/101/26', 1, 'K2609', 41),"
        " (5, 2, '75K001', '02OP', 12200, 0.04, 'ZP/101/26', 1, NULL, NULL),"
        " (6, 1, '20K001', '01SU', 10, 7.9, 'ZP/101/26', 1, 'K2610', 42),"
        " (6, 2, '20K001', '01SU', 0.1, 7.9, 'ZP/101/26', 1, 'K2610', 42),"
        " (6, 3, '20K001', '01SU', 0.2, 7.9, 'ZP/101/26', 1, 'K2610', 42)");
    const auto batches = [&](const std::optional<std::string>& cIndeks) {
        return [&, cIndeks](AdoDb& xoAdo) { orders.PartieZlecenia(nullptr, xoAdo, "ZP/101/26", cIndeks); };
    };
    EXPECT_THAT(Shown("Partie wydane na zlecenie ZP/101/26", batches(std::nullopt)),
                ElementsAre("20K001|Koncentrat jabłkowy|01SU|K2609|647,500",
                            "20K001|Koncentrat jabłkowy|01SU|K2610|10,300", "76B033|Butelka 0,33 l|02OP||12 000,000"));
    EXPECT_THAT(Shown("Partie wydane na zlecenie ZP/101/26, indeks 76B033", batches("76B033")),
                ElementsAre("76B033|Butelka 0,33 l|02OP||12 000,000"));
    EXPECT_THAT(Shown("Partie wydane na zlecenie ZP/101/26, indeks 75K001", batches("75K001")), IsEmpty());
}

// It returns without anybody closing a window.
TEST_F(OrderLists, RecostingShowsNothingAndThrowsItsFailure)
{
    orders.DllRefreshZlecenia(nullptr, *session.xoAdo, false, "IdZlec=2");
    EXPECT_EQ(NumNum(session.xoAdo->GetSqlCmd("SELECT KosztMat FROM PrdKalk WHERE IdZlec=2")), 2863.84);
    EXPECT_THROW(orders.DllRefreshZlecenia(nullptr, *session.xoAdo, false, "Nowhere=1"), DatabaseError);
}

} // namespace
} // namespace kalvero
