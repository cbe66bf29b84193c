// A site with the sample plant, and its storekeeper logged in.
#pragma once

#include "platform/erp/public_variables.h"
#include "platform/erp/session.h"
#include "support/data_set_rows.h"
#include "support/site_fixture.h"
#include "tools/sample_plant.h"

namespace kalvero {

class SessionTest : public SiteTest {
protected:
    SessionTest()
    {
        fs::create_directory(root / "DATA");
        session.xoAdo = session.ConnectSql("test");
        AddSamplePlant(*session.xoAdo);
    }

    void Sql(std::string_view script) const { session.xoAdo->ExecuteScript(script); }

    /// Every table that a warehouse document may write, each row with its table's name.
    Lines Everything() const
    {
        Lines all;
        for (const std::string table : {"DokHead", "DokPoz", "StanyMag", "PrdAlert", "PrdRozl", "PrdRapProd"}) {
            const auto rows = DataSet::DbAdo(*session.xoAdo, "SELECT * FROM " + table + " ORDER BY 1,2");
            for (const auto& row : Shown(rows, rows.Fields()))
                all.push_back(table + " " + row);
        }
        return all;
    }

    /// Of an item in a warehouse.
    double Stock(const std::string& item, const std::string& warehouse) const
    {
        return NumNum(
            session.xoAdo->GetSqlCmd("SELECT Ilosc FROM StanyMag WHERE [Index]=? AND Mag=?", {item, warehouse}));
    }

    PublicVariables publics;
    Session session{.cIni = "Kalvero.Ini", .login = {"embedded", 0, "DATA/erp.db"}, .xUser = "magazynier"};
};

} // namespace kalvero
