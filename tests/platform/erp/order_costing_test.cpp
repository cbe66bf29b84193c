// The built-in order costing: what it recosts, and what a failure leaves.
// The costs are worked out by hand from the document lines of tools/sample_plant.sql and those added here.

#include "platform/db/sql_text.h"
#include "platform/erp/order_costing.h"
#include "support/erp/session_fixture.h"

namespace kalvero {
namespace {

using namespace testing;

class Costing : public SessionTest {
protected:
    Costing()
    {
        // A return to the first order, a line without a price for the third, and for the fourth two prices that a
        // double does not hold exactly.
        Sql("INSERT INTO DokHead (IdDok, Typ, Rok, Numer, Data, [User]) VALUES"
            " (5, 'ZM', 2026, 1, '2026-12-02', 'magazynier'), (6, 'RW', 2026, 3, '2026-12-15', 'magazynier');"
            "INSERT INTO DokPoz (IdDok, Lp, Indeks, Magazyn, Ilosc, Cena, NrZlec, IdZlec) VALUES"
            " (5, 1, '20K001', '01SU', 12.5, 7.8, 'ZP/101/26', 1), (5, 2, '75K001', '02OP', 200, 0.04, 'ZP/101/26', 1),"
            " (6, 1, '21C001', '01SU', 297, NULL, 'ZP/103/26', 3), (6, 2, '21C001', '01SU', 1, 0.1, 'ZP/104/26', 4),"
            " (6, 3, '74B050', '04SP', 1, 0.2, 'ZP/104/26', 4);"
            "UPDATE PrdZlec SET KodZlec='L''1' WHERE IdZlec=4;"
            // Costs from before, which only a recosting changes.
            "INSERT INTO PrdKalk (IdZlec, KosztMat) VALUES (1, -1), (2, -1), (3, -1), (4, -1), (5, -1);");
    }

    /// "IdZlec:KosztMat" of each order.
    Lines Costs() const
    {
        Lines costs;
        for (const auto& row : xoAdo.Execute("SELECT IdZlec,KosztMat FROM PrdKalk ORDER BY IdZlec").rows)
            costs.push_back(TransSql("%1:%2", row));
        return costs;
    }

    AdoDb& xoAdo = *session.xoAdo;
};

TEST_F(Costing, RecostsTheOrdersThatMeetTheConditionFromTheirIssuesLessTheirReturns)
{
    // 1: 660 × 7.8 + 12000 × 0.31 + 12200 × 0.04 - 12.5 × 7.8 - 200 × 0.04; its receipts do not count.
    // 2: 33.6 × 1.9 + 5000 × 0.04 + 5000 × 0.52.
    const struct {
        std::optional<std::string> cWhere;
        Lines costs;
    } cases[] = {
        {"IdZlec=3", {"1:-1", "2:-1", "3:0", "4:-1", "5:-1"}},
        {"IdZlec IN (1,2,2)", {"1:9250.5", "2:2863.84", "3:-1", "4:-1", "5:-1"}},
        // The fifth has begun only in the plan.
        {"YEAR(ISNULL(DataRoz,DataRozP))=2026 AND MONTH(ISNULL(DataRoz,DataRozP))=12",
         {"1:-1", "2:2863.84", "3:0", "4:0.3", "5:0"}},
        {"KodZlec='L''1'", {"1:-1", "2:-1", "3:-1", "4:0.3", "5:-1"}},
        {"KodZlec='L1' OR IdZlec=2", {"1:9250.5", "2:2863.84", "3:0", "4:-1", "5:0"}},
        {std::nullopt, {"1:9250.5", "2:2863.84", "3:0", "4:0.3", "5:0"}},
    };
    for (const auto& [cWhere, costs] : cases) {
        Sql("UPDATE PrdKalk SET KosztMat=-1");
        RecostOrders(xoAdo, cWhere);
        EXPECT_EQ(Costs(), costs) << cWhere.value_or("all");
    }
}

TEST_F(Costing, GivesANewOrderItsRowAndChangesNothingWhenItFails)
{
    Sql("DELETE FROM PrdKalk WHERE IdZlec=2");
    RecostOrders(xoAdo, "IdZlec=2");
    EXPECT_EQ(Costs(), (Lines{"1:-1", "2:2863.84", "3:-1", "4:-1", "5:-1"}));

    // The fourth order's row cannot be written, after the rows of the others have been taken away.
    xoAdo.Execute(
        "CREATE TRIGGER Full BEFORE INSERT ON PrdKalk WHEN NEW.IdZlec=4 BEGIN SELECT RAISE(ABORT,'disk full');"
        " END");
    const auto before = Costs();
    EXPECT_THAT([&] { RecostOrders(xoAdo, std::nullopt); }, ThrowsMessage<DatabaseError>(HasSubstr("disk full")));
    EXPECT_THAT([&] { RecostOrders(xoAdo, "Nowhere=1"); }, Throws<DatabaseError>());
    EXPECT_EQ(Costs(), before);
}

} // namespace
} // namespace kalvero
