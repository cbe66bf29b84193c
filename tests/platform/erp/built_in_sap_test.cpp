// The built-in SAP bridge: what it answers from the ERP tables, what it refuses, and its stock export.

#include "platform/erp/built_in_sap.h"
#include "support/erp/session_fixture.h"

namespace kalvero {
namespace {

using namespace testing;

class Sap : public SessionTest {
protected:
    BuiltInSap sap;
    AdoDb& xoAdo = *session.xoAdo;
};

TEST_F(Sap, AnswersFromTheErpTablesAndRefusesTheRest)
{
    EXPECT_EQ(sap.OitmWaga(xoAdo, "76B033"), 21);
    EXPECT_EQ(sap.OitmWaga(xoAdo, "76B050"), std::nullopt);
    EXPECT_THAT(sap.DefineOitm(xoAdo, "75L001", "OITM."), testing::Contains(Pair("OITM.Nazwa", "Łezka na szyjkę")));
    EXPECT_THAT(sap.DefineOitm(xoAdo, "it's none", "OITM."), testing::Contains(Pair("OITM.Nazwa", Null())));

    const auto refuses = ThrowsMessage<std::runtime_error>(HasSubstr("Brak połączenia z systemem SAP"));
    EXPECT_THAT([&] { sap.ViewTriggers(); }, refuses);
    EXPECT_THAT([&] { sap.StanMagazynuSap(); }, refuses);
    EXPECT_THAT([&] { sap.DokumentMagSap({}, "ZP/101/26", {{"76B033", 1}}, 2); }, refuses);
}

TEST_F(Sap, ExportReplacesTheStockFileWholeOrNotAtAll)
{
    Sql("DELETE FROM StanyMag WHERE [Index]<>'20K002'; UPDATE Towary SET Nazwa='Żurawina, \"bio\"' WHERE Kod='20K002';"
        "INSERT INTO StanyMag ([Index],Mag,Ilosc) VALUES ('GONE','00',0.1+0.2)");
    const auto stock = "Magazyn,Indeks,Nazwa,Jm,Ilosc\r\n"
                       "\"00\",\"GONE\",\"\",\"\",0.3\r\n"
                       "\"01SU\",\"20K002\",\"Żurawina, \"\"bio\"\"\",\"kg\",180\r\n";
    Write(kStockExport, "yesterday's");
    sap.AutoEdi(xoAdo);
    EXPECT_EQ(Read(kStockExport), stock);

    const FileSizeLimit fullDisk(40);
    EXPECT_THROW(sap.AutoEdi(xoAdo), std::system_error);
    EXPECT_EQ(Read(kStockExport), stock);
}

} // namespace
} // namespace kalvero
