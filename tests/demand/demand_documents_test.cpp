// The storekeeper's way from a right click to a saved document, with the ERP suite's own libraries.

#include "demand_fixture.h"

#include "platform/erp/windows/built_in_documents.h"
#include "platform/erp/windows/built_in_orders.h"
#include "platform/ui/gui.h"
#include "support/windows/user.h"

namespace kalvero {
namespace {

using namespace testing;

class DemandDocuments : public DemandTest, public WithGui {
protected:
    BuiltInDocuments realDocuments{session};
    BuiltInOrders realOrders{session};
    MonitorContext real{publics, session, realDocuments, realDocuments, realOrders, realOrders, printing, sap};
    DemandMonitor realMonitor{real};
    const std::unique_ptr<AdoDb> worker = session.ConnectSql("worker");
};

TEST_F(DemandDocuments, IssueAnOrderAndShowWhatRemains)
{
    Drive([&] { AwaitInBackground([&] { realMonitor.CheckZlec(*worker); }); },
          [&] {
              const Window window("Nowe zapotrzebowanie produkcyjne");
              ASSERT_THAT(window.Rows(0), SizeIs(6));
              window.ClickRow(1, Qt::RightButton, 0);
              ChooseFromMenu({"Wydaj surowce na całe zlecenie"});

              const Window document("Dokument magazynowy RW");
              EXPECT_THAT(document.Rows(),
                          ElementsAre(StartsWith("20K002|"), StartsWith("21C001|"), StartsWith("75K001|")));
              document.Type(2, "Ilość", "4000");
              document.Click("Zapisz");

              // Only the caps are still to come, 5000 of them.
              EXPECT_THAT(window.Rows(0),
                          ElementsAre(StartsWith("ZP/102/26"), StartsWith("ZP/102/26"),
                                      StartsWith("ZP/103/26|15.12.2026|75K001"), StartsWith("ZP/104/26")));
              window.Close();
          });
    EXPECT_EQ(Stock("20K002", "01SU"), 31.5);
    EXPECT_EQ(Stock("75K001", "02OP"), 80000);
    EXPECT_EQ(session.xoAdo->GetSqlCmd("SELECT MAX(Numer) FROM DokHead WHERE Typ='RW' AND Rok=2026"), Value(3));
    EXPECT_EQ(NumNum(session.xoAdo->GetSqlCmd("SELECT KosztMat FROM PrdKalk WHERE IdZlec=3")), 5788.15)
        << "148.5 at 31.5, 297 at 3.2 and 4000 at 0.04";
}

} // namespace
} // namespace kalvero
