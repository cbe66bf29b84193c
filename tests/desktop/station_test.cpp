// The station's role, from its switch and flag files, and the user variables that it fills in.

#include "desktop/station.h"
#include "support/erp/session_fixture.h"
#include "support/windows/user.h"

namespace kalvero {
namespace {

using namespace testing;

class Station : public SessionTest, WithGui {
protected:
    static std::string RoleOf(std::string_view cParam)
    {
        PublicVariables read;
        ReadRole(cParam, {.TaxNumber = "123"}, read);
        std::string role = read.xMezu ? read.cAppName + " " + read.xSapNip : "";
        for (const auto& [name, on] : {std::pair(" admin", read.xAdmin),
                                       {" manager", read.xService},
                                       {" stop", read.xStopKvr},
                                       {" super", read.xSuper},
                                       {" client", read.xKlient}})
            role += on ? name : "";
        return role;
    }
};

TEST_F(Station, RoleComesFromTheSwitchAndTheFlagFiles)
{
    const std::pair<const char*, const char*> switches[] = {
        {"", ""},
        {"7", ""},
        {"/RUN", ""},
        {"/ADMINX", ""},
        {"/admin", " admin"},
        {"/Manager", " manager"},
        {"/PRN", " stop"},
        {"/txt", "Fiscal print module 123"},
    };
    for (const auto& [cParam, role] : switches)
        EXPECT_EQ(RoleOf(cParam), role) << cParam;

    const std::pair<const char*, const char*> files[] = {{"prgprod/BRONTAVIK.PRG", " admin"},
                                                         {"stopkvr.dat", " stop"},
                                                         {"SuperAdmin.Dat", " super"},
                                                         {"KLIENT.DAT", " client"}};
    for (const auto& [name, role] : files) {
        Write(name, "");
        EXPECT_EQ(RoleOf("/RUN"), role) << name;
        Erase(root / name);
    }
}

TEST_F(Station, ListsFillOnlyEmptyUserVariablesAndOnlyWithAllTables)
{
    Sql("DELETE FROM Magazyn WHERE Kod>'02OP'; UPDATE Magazyn SET Kod='02OP  ' WHERE Kod='02OP';"
        "UPDATE PrdKlas SET Nazwa=' Nalewki ' WHERE IdKlas=3; ALTER TABLE PartiePrn RENAME TO Away");
    session.UserVar("CheckMag", "03WG,");
    DefBaza(session, publics);
    EXPECT_THAT(publics.aSapMag, IsEmpty());
    EXPECT_EQ(session.UserVar("CheckMag2"), "");

    Sql("ALTER TABLE Away RENAME TO PartiePrn");
    DefBaza(session, publics);
    EXPECT_THAT(publics.aSapKlas.at(1), FieldsAre(2, "Rozlew wód"));
    EXPECT_EQ(session.UserVar("CheckMag"), "03WG,");
    EXPECT_EQ(session.UserVar("CheckMag2"), "01SU,02OP  ,");
    EXPECT_EQ(session.UserVar("CheckKlas"), "Rozlew soków,Rozlew wód,Nalewki,");
}

TEST_F(Station, UserVariablesThatAreSetReplaceTheDefaultsExceptInTheEdition)
{
    const auto read = [&] {
        ReadUserVariables(session.UserVar, publics);
        return std::vector<int>{publics.nInterVal, publics.xComPort, publics.xComBaud,
                                publics.xSapUser,  publics.xSqlSec,  publics.xWydSec};
    };
    EXPECT_THAT(read(), ElementsAre(500, 0, 9600, 0, 50, 500));
    session.UserVar.Store({{"CheckInt", "0"},
                           {"ComPort", "2"},
                           {"ComBaud", "1200"},
                           {"SapUser", "4"},
                           {"QryTime", "5"},
                           {"DrkTime", "6"},
                           {"xLpt1", "Biuro"}});
    publics.xMezu = true;
    EXPECT_THAT(read(), ElementsAre(500, 0, 9600, 0, 50, 500));
    EXPECT_EQ(publics.xLpt1, "Biuro");
    publics.xMezu = false;
    EXPECT_THAT(read(), ElementsAre(0, 2, 1200, 4, 5, 6));
}

TEST_F(Station, OnlyAChangeOfProfileEndsTheProgram)
{
    session.UserVar("ProfilPrd", "2");
    SetSapProfil(2, session.UserVar, publics);
    EXPECT_EQ(publics.xCmd, 0);
    Drive([&] { SetSapProfil(3, session.UserVar, publics); },
          [] { EXPECT_THAT(Answer(), StartsWith("Po zmianie lub ustawieniu profilu bazy danych")); });
    EXPECT_EQ(publics.xCmd, -1);
    EXPECT_EQ(session.UserVar("ProfilPrd"), "3");
}

} // namespace
} // namespace kalvero
