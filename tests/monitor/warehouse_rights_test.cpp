// Which warehouses a user's rights let the monitors show.

#include "monitor/warehouse_rights.h"
#include "support/erp/session_fixture.h"

namespace kalvero {
namespace {

using namespace testing;

class WarehouseRights : public SessionTest {
protected:
    AdoDb& xoAdo = *session.xoAdo;
};

TEST_F(WarehouseRights, AUserSeesTheWarehousesWhoseRightsHaveASecondOne)
{
    EXPECT_THAT(GetMagMon(xoAdo, "magazynier"), ElementsAre("01SU", "02OP", "03WG", "09MO"));
    EXPECT_THAT(GetMagMon(xoAdo, "nikt"), ElementsAre(kNoWarehouse));

    Sql("INSERT INTO Uprawn ([User], Obiekt, Kod, Prawa) VALUES"
        " ('O''Brien', 'MAGAZYN', '01SU', '01'), ('O''Brien', 'MAGAZYN', '02OP', '1'),"
        " ('O''Brien', 'MAGAZYN', '03WG', NULL), ('O''Brien', 'MAGAZYN', '04SP', '10'),"
        " ('O''Brien', 'MAGAZYN', '09MO', ''), ('O''Brien', 'KLASA', '03WG', '11'),"
        " ('O''Brie', 'MAGAZYN', '03WG', '11')");
    EXPECT_THAT(GetMagMon(xoAdo, "O'Brien"), ElementsAre("01SU"));
}

TEST_F(WarehouseRights, AQueryThatFailsGivesNoWarehouseAndSaysWhy)
{
    Sql("DROP TABLE Uprawn");
    EXPECT_THAT(GetMagMon(xoAdo, "magazynier"), ElementsAre(kNoWarehouse));
    EXPECT_THAT(LogLines(kDefaultLog), ElementsAre(AllOf(StartsWith("Warehouse rights : "), HasSubstr("Uprawn"))));
}

} // namespace
} // namespace kalvero
