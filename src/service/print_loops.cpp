#include "service/print_loops.h"

#include "platform/db/open_database.h"
#include "platform/os/encoding.h"
#include "platform/os/system.h"
#include "platform/os/text.h"
#include "service/logger.h"

#include <fmt/core.h>

namespace kalvero {
namespace {

constexpr int kPassesPerUpkeep = 13;

PrintHost HostOf(const fs::path& cPatch, const PublicVariables& publics)
{
    return {cPatch, [oLog = Logger(cPatch)](std::string_view cText) { oLog.Log(cText); }, publics};
}

void SetUpReceiptPrinter(PublicVariables& publics, std::string_view port)
{
    // What follows "COM", whatever stands in its place.
    TakeCharacters(port, 3);
    publics.xParagony = true;
    publics.xComPort = LeadingInteger(port);
    publics.xParagDruk = false;
    publics.xComBaud = 9600;
    publics.xComDruk = false;
    publics.xComLinie = false;
}

/// Null when that fails.
std::unique_ptr<AdoDb> Connect(const Database& DefQvo, const PrintHost& oObj)
{
    // The port is not used. A server on another one is named as "host,port".
    const DatabaseLogin login{DefQvo.Host, 0, DefQvo.Baza, DefQvo.User, DefQvo.Pass, NetName()};
    try {
        auto xoAdo = OpenDatabase(login, oObj.cPatch);
        xoAdo->Execute("SET NOCOUNT ON");
        oObj.Log("ADO zainicjalizowane poprawnie");
        return xoAdo;
    } catch (const DatabaseError& error) {
        oObj.Log(fmt::format("Blad inicjalizacji ADO : Data Source={};initial catalog={};User ID={};"
                             "Persist Security Info=False;WorkStation ID={};",
                             login.Host, login.Baza, login.User, login.WorkStation));
        oObj.Log(fmt::format("Message : {}", error.what()));
        return nullptr;
    }
}

} // namespace

Work ReceiptWork(std::shared_ptr<FiscalPrint> library, const fs::path& cPatch, PublicVariables& publics,
                 const Configuration& config)
{
    const auto oObj = HostOf(cPatch, publics);
    const auto start = [library, oObj, &publics, port = config.aFisk.FiskalPort] {
        oObj.Log("Wyszukuje drukarke na porcie : " + port);
        SetUpReceiptPrinter(publics, port);
        library->StartTxtPar(oObj);
        library->ParagonAmc(oObj);
    };
    const auto pass = [library = std::move(library), oObj, passes = 0]() mutable {
        if (++passes == kPassesPerUpkeep) {
            passes = 0;
            library->ParagonAmc(oObj);
        }
        library->CheckTxtPar(oObj);
    };
    return {start, pass};
}

Work PrintServerWork(std::shared_ptr<FiscalPrint> library, const fs::path& cPatch, const PublicVariables& publics,
                     const Configuration& config)
{
    const auto oObj = HostOf(cPatch, publics);
    const auto context = std::make_shared<PrintContext>(PrintContext{.srPathDir = cPatch, .cPatchLog = cPatch});
    FiscalPrint::Parameters aParam;
    for (const auto& [cParName, cParValue] : config.aParam)
        aParam.emplace_back(cParName, cParValue);

    const auto start = [context, oObj, DefQvo = config.aQvo] { context->xoAdo = Connect(DefQvo, oObj); };
    const auto pass = [library = std::move(library), context, oObj, aParam] {
        if (context->xoAdo)
            library->CheckPrintEtykieta(oObj, *context, aParam);
    };
    return {start, pass, [context] { context->xoAdo.reset(); }};
}

} // namespace kalvero
