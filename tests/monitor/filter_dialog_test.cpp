// The filter dialog of the monitors' lists, worked by a user, and the rows that its filter leaves.
// The rows of the lists are worked out by hand from tools/sample_plant.sql.

#include "demand/demand_queries.h"
#include "monitor/filter_dialog.h"
#include "monitor/saved_filter.h"
#include "monitor/warehouse_rights.h"
#include "platform/erp/built_in_sap.h"
#include "platform/os/text.h"
#include "platform/ui/dialog.h"
#include "support/erp/session_fixture.h"
#include "support/windows/user.h"

namespace kalvero {
namespace {

using namespace testing;
using namespace std::chrono;

/// The libraries that the filter does not use, but for the choice of warehouses.
class Libraries : public DocumentLibrary,
                  public DocumentProcedures,
                  public OrderLibrary,
                  public OrderRefresh,
                  public PrintManager {
public:
    std::optional<int64_t> DokumentMag(QWidget*, AdoDb&, DokKind, std::vector<PozDokMag>, IssueOf) override
    {
        throw std::logic_error("no document");
    }
    bool ZwrotPartii(QWidget*, AdoDb&, const std::string&, const std::optional<std::string>&,
                     std::optional<double>) override
    {
        throw std::logic_error("no return");
    }
    void DokumentyZlecenia(QWidget*, AdoDb&, const std::string&, const std::optional<std::string>&) override
    {
        throw std::logic_error("no list");
    }
    void PartieZlecenia(QWidget*, AdoDb&, const std::string&, const std::optional<std::string>&) override
    {
        throw std::logic_error("no list");
    }
    void DllRefreshZlecenia(QWidget*, AdoDb&, bool, const std::optional<std::string>&) override
    {
        throw std::logic_error("no costing");
    }
    void ManagerWydruku(QWidget*, std::string_view, std::string_view, const ReportRun&, const ReportRun&) override
    {
        throw std::logic_error("no printing");
    }

    /// Adds the bonded warehouse to those in the entry.
    void Magazyny(QWidget*, AdoDb& xoAdo, QLineEdit* oEntry) override
    {
        warehouses = &xoAdo;
        oEntry->setText(oEntry->text() + ",04SP");
    }

    /// The connection that the choice of warehouses was given.
    AdoDb* warehouses = nullptr;
};

class FilterDialog : public SessionTest, WithGui {
protected:
    FilterDialog() { session.xData = 2026y / 12 / 15; }

    /// Opens the filter of the demand list from a window that shows its rows. `user` has the filter dialog, and
    /// the list's rows after it.
    void Filter(const std::function<void(const Window& filter)>& user, std::function<void(const Lines& rows)> after)
    {
        MyDialog monitor(nullptr, "Monitor", QSize(300, 300));
        auto* browse = new MyBrowse(data, {{"Lp", 3, [&](size_t recNo) { return Lp(recNo); }}});
        const auto filter = [&] {
            UstawFiltrMonitor(&monitor, ctx, xoAdo, data, *browse, data.cSql, "Monitor_Sur1_", "PrdAlert");
        };
        monitor.SetContent({browse, MyOk("Filtr", filter)});
        Drive([&] { monitor.Run(); },
              [&] {
                  Window("Monitor").Click("Filtr");
                  user(Window("Filtr wyrobów"));
                  const Window list("Monitor");
                  after(list.Rows());
                  list.Close();
              });
    }

    std::string Lp(size_t recNo) const { return std::to_string(static_cast<int>(data.At(recNo).Number("Lp"))); }

    /// The 21 values of the demand list's filter.
    Lines Stored() const
    {
        Lines values;
        for (size_t row = 1; row <= 9; ++row)
            values.push_back(session.UserVar(FilterKeyName("Monitor_Sur1_", FilterKey::Set, row)));
        for (size_t row = 1; row <= 6; ++row)
            values.push_back(session.UserVar(FilterKeyName("Monitor_Sur1_", FilterKey::Kod, row)));
        for (size_t row = 7; row <= 9; ++row) {
            values.push_back(session.UserVar(FilterKeyName("Monitor_Sur1_", FilterKey::Od, row)));
            values.push_back(session.UserVar(FilterKeyName("Monitor_Sur1_", FilterKey::Do, row)));
        }
        return values;
    }

    static DataSet Demands(AdoDb& xoAdo, std::string_view conditions)
    {
        const auto cSql =
            DemandQuery(WarehouseCondition(GetMagMon(xoAdo, "magazynier"), "IdMagaz", true), false, false);
        auto data = DataSet::DbAdo(xoAdo, WithFilter(cSql, conditions));
        data.cSql = cSql;
        return data;
    }

    AdoDb& xoAdo = *session.xoAdo;
    Libraries libraries;
    BuiltInSap sap;
    MonitorContext ctx{publics, session, libraries, libraries, libraries, libraries, libraries, sap};
    DataSet data = Demands(xoAdo, GetWarSqlMonitor(session.UserVar, "Monitor_Sur1_", "PrdAlert", "IdMagaz"));
};

TEST_F(FilterDialog, OpensOnTheYearOfTheWorkingDateWithRowsThatAreOffDisabled)
{
    Filter(
        [](const Window& filter) {
            EXPECT_EQ(filter.Focus(), "Anuluj");
            EXPECT_THAT(filter.Captions(), ElementsAre("Warunki filtrowania"));
            for (const auto* row : {"Rodzaj kartoteki", "Grupa towarowa", "Kraj wyrobu", "Znak firmowy", "Magazyn",
                                    "Indeks", "Rozpoczęcie", "Zakończenie", "Wyprodukowane"})
                EXPECT_EQ(filter.Text(row), "") << row;
            for (const auto* field : {"Rodzaj kartoteki: kody", "Magazyn: kody ..", "Indeks: początek",
                                      "Rozpoczęcie: od", "Wyprodukowane: do .."})
                EXPECT_FALSE(filter.IsEnabled(field)) << field;
            EXPECT_EQ(filter.Text("Zakończenie: od"), "01.01.2026");
            EXPECT_EQ(filter.Text("Zakończenie: do"), "31.12.2026");

            filter.Click("Indeks");
            EXPECT_TRUE(filter.IsEnabled("Indeks: początek"));
            filter.Click("Zakończenie");
            EXPECT_TRUE(filter.IsEnabled("Zakończenie: do .."));
            EXPECT_FALSE(filter.IsEnabled("Wyprodukowane: do .."));
            filter.Close();
        },
        [](const Lines& rows) { EXPECT_THAT(rows, ElementsAre("3", "4", "5", "6", "7", "10")); });
    EXPECT_THAT(Stored(), Each(""));
}

TEST_F(FilterDialog, CancelAndCloseLeaveTheFilterAndTheList)
{
    session.UserVar.Store({{"Monitor_Sur1__Set1", "TAK"}, {"Monitor_Sur1__Kod1", "O"}});
    data = Demands(xoAdo, GetWarSqlMonitor(session.UserVar, "Monitor_Sur1_", "PrdAlert", "IdMagaz"));
    const auto before = Stored();
    using End = std::function<void(const Window& filter)>;
    for (const End& end : {End(&Window::Close), End([](const Window& filter) { filter.Click("Anuluj"); })}) {
        Filter(
            [&](const Window& filter) {
                EXPECT_EQ(filter.Text("Rodzaj kartoteki"), "x");
                EXPECT_EQ(filter.Text("Rodzaj kartoteki: kody"), "O");
                filter.Click("Rodzaj kartoteki");
                filter.Click("Rozpoczęcie");
                filter.Set("Rozpoczęcie: od", "15.12.2026");
                end(filter);
            },
            [](const Lines& rows) { EXPECT_THAT(rows, ElementsAre("3", "6", "7")); });
        EXPECT_EQ(Stored(), before);
    }
}

TEST_F(FilterDialog, UstawSavesAllRowsAndEachTimeReplacesTheConditionsOfTheList)
{
    session.UserVar.Store({{"Monitor_Sur2__Set1", "TAK"}});
    Filter(
        [](const Window& filter) {
            filter.Click("Grupa towarowa");
            filter.Set("Grupa towarowa: kody", "ZAM");
            filter.Set("Indeks: początek", "75K");
            filter.Click("Rozpoczęcie");
            filter.Set("Rozpoczęcie: od", "15.12.2026");
            filter.Set("Rozpoczęcie: do", "");
            filter.Click("Ustaw");
        },
        // Closures and labels of the orders that began on the 15th or later.
        [](const Lines& rows) { EXPECT_THAT(rows, ElementsAre("7")); });
    EXPECT_THAT(Stored(), ElementsAre("Nie", "TAK", "Nie", "Nie", "Nie", "Nie", "TAK", "Nie", "Nie", //
                                      "", "ZAM", "", "", "", "75K",                                  //
                                      "15.12.2026", "", "", "", "", ""));
    EXPECT_EQ(session.UserVar("Monitor_Sur2__Set1"), "TAK");

    // Only the first six rows narrow a list that a monitor opens.
    EXPECT_EQ(GetWarSqlMonitor(session.UserVar, "Monitor_Sur1_", "PrdAlert", "IdMagaz"),
              " AND ISNULL((SELECT GrupaT FROM Towary (NOLOCK) WHERE Kod=PrdAlert.Indeks),'') IN ('ZAM')");

    Filter(
        [](const Window& filter) {
            EXPECT_EQ(filter.Text("Grupa towarowa"), "x");
            EXPECT_EQ(filter.Text("Indeks"), "");
            EXPECT_EQ(filter.Text("Indeks: początek"), "75K");
            EXPECT_EQ(filter.Text("Rozpoczęcie: od"), "15.12.2026");
            EXPECT_EQ(filter.Text("Rozpoczęcie: do"), "");
            EXPECT_EQ(filter.Text("Zakończenie: od"), "01.01.2026");
            filter.Click("Rozpoczęcie");
            filter.Click("Indeks");
            filter.Click("Ustaw");
        },
        [](const Lines& rows) { EXPECT_THAT(rows, ElementsAre("3", "7")); });

    Filter(
        [](const Window& filter) {
            EXPECT_EQ(filter.Text("Rozpoczęcie: od"), "01.01.2026");
            filter.Click("Grupa towarowa");
            filter.Click("Indeks");
            filter.Click("Ustaw");
        },
        [](const Lines& rows) { EXPECT_THAT(rows, ElementsAre("3", "4", "5", "6", "7", "10")); });
    EXPECT_THAT(Stored(), ElementsAre("Nie", "Nie", "Nie", "Nie", "Nie", "Nie", "Nie", "Nie", "Nie", //
                                      "", "ZAM", "", "", "", "75K",                                  //
                                      "", "", "", "", "", ""));
}

TEST_F(FilterDialog, PickersFillTheirFields)
{
    Filter(
        [&](const Window& filter) {
            filter.Click("Grupa towarowa");
            filter.Set("Grupa towarowa: kody", "SOK");
            filter.Click("Grupa towarowa: kody ..");
            const Window codes("Wybór kodów");
            EXPECT_THAT(codes.Rows(),
                        ElementsAre("ALK – Alkohole", "DOD – Dodatki spożywcze", "SOK – Soki i koncentraty",
                                    "SZK – Szkło", "WOD – Wody", "ZAM – Zamknięcia i etykiety"));
            codes.Press(Qt::Key_Space);
            codes.Click("Wybierz");
            EXPECT_EQ(filter.Text("Grupa towarowa: kody"), "ALK,SOK");

            filter.Click("Magazyn");
            filter.Set("Magazyn: kody", "01SU");
            filter.Click("Magazyn: kody ..");
            EXPECT_EQ(filter.Text("Magazyn: kody"), "01SU,04SP");

            filter.Click("Wyprodukowane");
            filter.Click("Wyprodukowane: do ..");
            const Window calendar("Wybór daty");
            calendar.Press(Qt::Key_Left);
            calendar.Press(Qt::Key_Return);
            EXPECT_EQ(filter.Text("Wyprodukowane: do"), "30.12.2026");
            filter.Click("Ustaw");
        },
        // The cranberry concentrate, the only juice that the list holds.
        [](const Lines& rows) { EXPECT_THAT(rows, ElementsAre("4")); });
    EXPECT_EQ(libraries.warehouses, &xoAdo);
}

TEST_F(FilterDialog, ReportsCompareTheirOwnWarehouseAndAFailedReloadKeepsTheRows)
{
    const auto* cSql = "SELECT * FROM PrdRapProd (NOLOCK) WHERE NrZlec IN (SELECT NrZlec FROM PrdZlec)##WHERE##";
    auto reports = DataSet::DbAdo(xoAdo, ReplaceAll(cSql, kWhere, ""));
    MyBrowse browse(reports, {{"IdRap", 3, [&](size_t recNo) { return reports.At(recNo).Text("IdRap"); }}});
    const auto setWarehouse = [](std::string cKod) {
        return [cKod = std::move(cKod)] {
            const Window filter("Filtr wyrobów");
            filter.Click("Magazyn");
            filter.Set("Magazyn: kody", cKod);
            filter.Click("Ustaw");
        };
    };

    Drive([&] { UstawFiltrMonitor(nullptr, ctx, xoAdo, reports, browse, cSql, "Monitor_Wyb_", "PrdRapProd"); },
          setWarehouse("04SP"));
    EXPECT_EQ(reports.LastRec(), 1);
    EXPECT_EQ(NumNum(reports.Current().Get("IdRap")), 6);

    // The query's order table is gone.
    Drive(
        [&] {
            EXPECT_THROW(UstawFiltrMonitor(nullptr, ctx, xoAdo, reports, browse, ReplaceAll(cSql, "PrdZlec", "Nowhere"),
                                           "Monitor_Wyb_", "PrdRapProd"),
                         DatabaseError);
        },
        setWarehouse("03WG"));
    EXPECT_EQ(session.UserVar("Monitor_Wyb__Kod5"), "03WG");
    EXPECT_EQ(reports.LastRec(), 1);
}

} // namespace
} // namespace kalvero
