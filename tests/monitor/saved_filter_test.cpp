// The saved filters of the monitors' lists: the conditions that they make, and the rows that those leave.
// The rows of the demand list are worked out by hand from tools/sample_plant.sql.

#include "demand/demand_queries.h"
#include "monitor/saved_filter.h"
#include "monitor/warehouse_rights.h"
#include "platform/db/data_set.h"
#include "platform/os/text.h"
#include "support/erp/session_fixture.h"

#include <fmt/core.h>

namespace kalvero {
namespace {

using namespace testing;
using namespace std::chrono;

class SavedFilters : public SessionTest {
protected:
    /// The Lp of the rows of the demand list of "magazynier", with `conditions` in place of its marker.
    Lines Demands(const std::string& conditions) const
    {
        const auto cSql =
            DemandQuery(WarehouseCondition(GetMagMon(*session.xoAdo, "magazynier"), "IdMagaz", true), false, false);
        const auto data = DataSet::DbAdo(*session.xoAdo, WithFilter(cSql, conditions));
        Lines rows;
        for (size_t number = 1; number <= data.LastRec(); ++number)
            rows.push_back(std::to_string(static_cast<int>(data.At(number).Number("Lp"))));
        return rows;
    }

    /// The filter of the demand list of a user who has `values` stored, and no other.
    std::string Conditions(const UserVariables::Values& values)
    {
        UserVariables UserVar("user " + std::to_string(++users_));
        UserVar.Store(values);
        return GetWarSqlMonitor(UserVar, "Monitor_Sur1_", "PrdAlert", "IdMagaz");
    }

private:
    int users_ = 0;
};

TEST_F(SavedFilters, RowsOneToSixThatAreOnAndFilledMakeConditionsInRowOrder)
{
    const auto kind = [](std::string_view codes) {
        return fmt::format(" AND ISNULL((SELECT TypTow FROM Towary (NOLOCK) WHERE Kod=PrdAlert.Indeks),'') IN ({})",
                           codes);
    };
    const struct {
        UserVariables::Values stored;
        std::string conditions;
    } cases[] = {
        {{}, ""},
        {{{"Monitor_Sur1__Set1", "Tak"}, {"Monitor_Sur1__Kod1", "S"}}, ""},
        {{{"Monitor_Sur1__Set1", "TAK "}, {"Monitor_Sur1__Kod1", "S"}}, ""},
        {{{"Monitor_Sur1__Set1", "TAK"}, {"Monitor_Sur1__Kod1", " \t"}}, ""},
        {{{"Monitor_Sur1__Set1", "TAK"}, {"Monitor_Sur1__Kod1", "S"}}, kind("'S'")},
        {{{"Monitor_Sur1__Set1", "TAK"}, {"Monitor_Sur1__Kod1", " O'K , S"}}, kind("'O''K','S'")},
        // A list of other rows, or another list's.
        {{{"Monitor_Sur1_Set1", "TAK"}, {"Monitor_Sur1__Kod1", "S"}, {"Monitor_Sur2__Set1", "TAK"}}, ""},
        {{{"Monitor_Sur1__Set6", "TAK"}, {"Monitor_Sur1__Kod6", "7'5_K%"}}, " AND PrdAlert.Indeks LIKE '7''5_K%%'"},
        {{{"Monitor_Sur1__Set6", "TAK"},
          {"Monitor_Sur1__Kod6", "7"},
          {"Monitor_Sur1__Set5", "TAK"},
          {"Monitor_Sur1__Kod5", "01SU,02OP"},
          {"Monitor_Sur1__Set4", "TAK"},
          {"Monitor_Sur1__Kod4", "ZR"},
          {"Monitor_Sur1__Set3", "TAK"},
          {"Monitor_Sur1__Kod3", "PL"},
          {"Monitor_Sur1__Set2", "TAK"},
          {"Monitor_Sur1__Kod2", "ZAM"},
          {"Monitor_Sur1__Set1", "Nie"},
          {"Monitor_Sur1__Kod1", "O"},
          {"Monitor_Sur1__Set7", "TAK"},
          {"Monitor_Sur1__Od7", "01.12.2026"},
          {"Monitor_Sur1__Do7", "31.12.2026"}},
         " AND ISNULL((SELECT GrupaT FROM Towary (NOLOCK) WHERE Kod=PrdAlert.Indeks),'') IN ('ZAM')"
         " AND ISNULL((SELECT KrajWg FROM Towary (NOLOCK) WHERE Kod=PrdAlert.Indeks),'') IN ('PL')"
         " AND ISNULL((SELECT Firma FROM Towary (NOLOCK) WHERE Kod=PrdAlert.Indeks),'') IN ('ZR')"
         " AND PrdAlert.IdMagaz IN ('01SU','02OP') AND PrdAlert.Indeks LIKE '7%'"},
    };
    for (const auto& [stored, conditions] : cases)
        EXPECT_EQ(Conditions(stored), conditions) << testing::PrintToString(stored);

    UserVariables UserVar("anna");
    UserVar.Store({{"Monitor_Wyb__Set5", "TAK"}, {"Monitor_Wyb__Kod5", "03WG"}});
    EXPECT_EQ(GetWarSqlMonitor(UserVar, "Monitor_Wyb_", "PrdRapProd", "Magazyn"),
              " AND PrdRapProd.Magazyn IN ('03WG')");
}

TEST_F(SavedFilters, NarrowTheDemandList)
{
    Sql("UPDATE Towary SET Kod='75L''01' WHERE Kod='75L001'; UPDATE PrdAlert SET Indeks='75L''01' WHERE Lp=6");
    const auto on = [](size_t row, std::string cKod) {
        SavedFilter filter;
        filter.lSet[row - 1] = true;
        filter.cKod[row - 1] = std::move(cKod);
        return filter;
    };
    const auto begun = [](std::string cOd, std::string cDo) {
        SavedFilter filter;
        filter.lSet[6] = true;
        filter.cOd[0] = std::move(cOd);
        filter.cDo[0] = std::move(cDo);
        return filter;
    };
    auto local = on(3, "PL");
    local.lSet[4] = true;
    local.cKod[4] = "01su";
    auto offDates = begun("16.12.2026", "14.12.2026");
    offDates.lSet[6] = false;
    auto otherCase = begun("15.12.2026", "31.12.2026");
    for (const auto& [row, cKod] : {std::pair{2, "zam,SOK"}, {5, "02op"}, {6, "75k"}}) {
        otherCase.lSet[row - 1] = true;
        otherCase.cKod[row - 1] = cKod;
    }

    const struct {
        SavedFilter filter;
        Lines rows;
    } cases[] = {
        {{}, {"3", "4", "5", "6", "7", "10"}},
        {on(1, "O"), {"3", "6", "7"}},
        {on(4, "ZR"), {"6"}},
        // A list without codes compares with the empty text that an item without a brand has.
        {on(4, ","), {"3", "4", "5", "7", "10"}},
        {local, {"4", "5", "10"}},
        {on(6, "7_K"), {"3", "7"}},
        {on(6, "2%C"), {"5", "10"}},
        {on(6, "75L'"), {"6"}},
        // Orders 3 and 4 begin on the 15th, order 2 on the 14th.
        {begun("15.12.2026", "15.12.2026"), {"4", "5", "7", "10"}},
        {begun("15.12.2026", ""), {"4", "5", "7", "10"}},
        {begun("", "14.12.2026"), {"3", "6"}},
        {begun("16.12.2026", "14.12.2026"), {}},
        {begun("31.02.2026", "jutro"), {"3", "4", "5", "6", "7", "10"}},
        {offDates, {"3", "4", "5", "6", "7", "10"}},
        // Codes and the beginning of an index are compared in any letter case.
        {otherCase, {"7"}},
    };
    for (const auto& [filter, rows] : cases) {
        const auto conditions = FilterConditions(filter, "PrdAlert", "IdMagaz");
        EXPECT_EQ(Demands(conditions), rows) << conditions;
    }
    EXPECT_EQ(FilterConditions(begun("1.12.2026", "31.12.2026"), "PrdAlert", "IdMagaz"),
              " AND PrdZlec.DataRoz>='2026-12-01' AND PrdZlec.DataRoz<='2026-12-31'");
}

TEST_F(SavedFilters, DatesAreDayMonthYear)
{
    const std::pair<const char*, std::optional<Day>> cases[] = {
        {"01.12.2026", 2026y / 12 / 1}, {" 1.2.2026 ", 2026y / 2 / 1},
        {"29.02.2028", 2028y / 2 / 29}, {"29.02.2026", std::nullopt},
        {"01.12.26", std::nullopt},     {"2026-12-01", std::nullopt},
        {"01..2026", std::nullopt},     {"", std::nullopt},
        {"001.12.2026", std::nullopt},
    };
    for (const auto& [text, day] : cases)
        EXPECT_EQ(FilterDay(text), day) << text;
}

} // namespace
} // namespace kalvero
