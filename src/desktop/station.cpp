#include "desktop/station.h"

#include "platform/db/data_set.h"
#include "platform/os/paths.h"
#include "platform/os/site.h"
#include "platform/os/text.h"
#include "platform/ui/messages.h"

namespace kalvero {
namespace {

struct Flag {
    std::string_view name;
    /// What it turns on.
    bool PublicVariables::*variable;
};

constexpr Flag kFlagFiles[] = {
    {"PRGPROD\\Brontavik.Prg", &PublicVariables::xAdmin},
    {kStopKvrFile, &PublicVariables::xStopKvr},
    {kSuperAdminFile, &PublicVariables::xSuper},
    {kClientFile, &PublicVariables::xKlient},
};

constexpr Flag kSwitches[] = {
    {"/TXT", &PublicVariables::xMezu},
    {"/ADMIN", &PublicVariables::xAdmin},
    {"/MANAGER", &PublicVariables::xService},
    {"/PRN", &PublicVariables::xStopKvr},
};

} // namespace

bool IsAutoExport(std::string_view cParam)
{
    return EqualsIgnoringCase(cParam, "/AUTO");
}

void ReadRole(std::string_view cParam, const KalveroIni& ini, PublicVariables& publics)
{
    for (const auto& [name, variable] : kFlagFiles)
        publics.*variable |= Exists(FindUnder(GetSrvPatch(), name));
    for (const auto& [name, variable] : kSwitches)
        publics.*variable |= EqualsIgnoringCase(cParam, name);
    // Every switch counts as 0.
    publics.xParam = LeadingNumber(cParam);
    if (publics.xMezu) {
        publics.cAppName = "Fiscal print module";
        publics.xSapNip = ini.TaxNumber;
    }
}

void DefBaza(Session& session, PublicVariables& publics)
{
    auto& xoAdo = *session.xoAdo;
    if (!OpenTmpBaza(xoAdo, {"PrdAdt", "PrdRuch", "PrdKsAkc", "Raport", "PrdWolumen", "PrdStAkc", "PrdAdtOp", "Magazyn",
                             "PrdKonf", "PrdWyd", "PrdTypDok", "PrdKlas", "PartiePrn"}))
        return;

    std::string codes;
    for (auto data = DataSet::OfTable(xoAdo, "Magazyn"); !data.Eof(); data.Skip()) {
        publics.aSapMag.push_back({data.Current().Text("Kod"), data.Current().Text("Nazwa")});
        codes += publics.aSapMag.back().key + ",";
    }
    std::string classes;
    for (auto data = DataSet::OfTable(xoAdo, "PrdKlas"); !data.Eof(); data.Skip()) {
        publics.aSapKlas.push_back({static_cast<int>(data.Current().Number("IdKlas")), data.Current().Text("Nazwa")});
        classes += Trim(publics.aSapKlas.back().Nazwa) + ",";
    }

    for (const auto& [cKey, all] : {std::pair("CheckMag", codes), {"CheckMag2", codes}, {"CheckKlas", classes}}) {
        if (IsBlank(session.UserVar(cKey)))
            session.UserVar(cKey, all);
    }
}

void ReadUserVariables(const UserVariables& UserVar, PublicVariables& publics)
{
    const auto number = [&](const std::string& cKey, int whenEmpty) {
        const auto text = UserVar(cKey);
        return IsBlank(text) ? whenEmpty : LeadingInteger(text);
    };
    if (!publics.xMezu) {
        publics.nInterVal = number("CheckInt", publics.nInterVal);
        publics.xComPort = number("ComPort", 0);
        publics.xComBaud = number("ComBaud", publics.xComBaud);
        publics.xSapUser = number("SapUser", 0);
        publics.xSqlSec = number("QryTime", publics.xSqlSec);
        publics.xWydSec = number("DrkTime", publics.xWydSec);
    }
    publics.xLpt1 = UserVar("xLpt1");
}

void SetSapUsrRe(int nUser, UserVariables& UserVar, PublicVariables& publics)
{
    publics.xSapUser = nUser;
    UserVar("SapUser", std::to_string(nUser));
}

void SetSapProfil(int nProfil, UserVariables& UserVar, PublicVariables& publics)
{
    const auto before = UserVar("ProfilPrd");
    UserVar("ProfilPrd", std::to_string(nProfil));
    if (UserVar("ProfilPrd") == before)
        return;
    Komunikat(nullptr, "Po zmianie lub ustawieniu profilu bazy danych niezbędne jest powtórne uruchomienie programu.",
              "Tolmera");
    publics.xCmd = -1;
}

} // namespace kalvero
