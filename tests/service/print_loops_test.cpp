// The print loops of receipts and labels, and the print server's connection.

#include "platform/os/system.h"
#include "service/print_loops.h"
#include "service/worker_loops.h"
#include "support/clocks.h"
#include "support/real_servers.h"

#include <fmt/core.h>

namespace kalvero {
namespace {

using namespace testing;

/// An installation's own library.
struct RecordingLibrary : FiscalPrint {
    void StartTxtPar(const PrintHost& oObj) override
    {
        const auto& publics = oObj.publics;
        calls.push_back(fmt::format("start {} {} {}", publics.xParagony, publics.xComPort, publics.xComDruk));
    }

    void ParagonAmc(const PrintHost&) override { calls.push_back("upkeep"); }
    void CheckTxtPar(const PrintHost&) override { calls.push_back("receipts"); }

    void CheckPrintEtykieta(const PrintHost&, PrintContext& context, const Parameters& aParam) override
    {
        context.xoAdo->Execute("EXEC Labels");
        calls.push_back(fmt::format("labels {} {}", context.cPatchLog.string(), aParam.at(0).second));
    }

    Lines calls;
};

class PrintLoops : public SiteTest {
protected:
    /// Runs the first loop that the configuration starts, until the halt.
    void Run(Duration halt)
    {
        config.aParam = {{"Mode", "PrintServer"}, {"SendForward", "Off"}, {"CheckMail", "Off"}, {"MoveFiles", "Off"}};
        library->calls.clear();
        Erase(root / kServiceLog);
        FakeClock clock;
        StopProtocol protocol(root, clock, {});
        clock.At(halt, [&] { protocol.Halt(); });
        const Passes passes{.printReceipts = ReceiptWork(library, root, publics, config),
                            .printLabels = PrintServerWork(library, root, publics, config)};
        RunLoop(ChooseLoops(config).front(), passes, protocol, root, clock);
    }

    const std::shared_ptr<RecordingLibrary> library = std::make_shared<RecordingLibrary>();
    PublicVariables publics;
    Configuration config;
};

TEST_F(PrintLoops, ReceiptLoopSetsUpThePortAndDoesTheUpkeepBeforeEveryThirteenthPass)
{
    for (const auto& [port, number] :
         {std::pair("COM10", "10"), {"COM", "0"}, {"LPT1", "1"}, {"żół7", "7"}, {"A", "0"}}) {
        config.aFisk.FiskalPort = port;
        Run(4s);
        EXPECT_THAT(library->calls, ElementsAre(fmt::format("start true {} false", number), "upkeep", "receipts"));
        EXPECT_THAT(LogLines(), ElementsAre(std::string("Wyszukuje drukarke na porcie : ") + port, _));
    }

    Run(4s + 25 * 5s);
    Lines expected(2 + 26 + 2, "receipts");
    expected[0] = "start true 0 false";
    expected[1] = expected[2 + 12] = expected[2 + 26] = "upkeep";
    EXPECT_EQ(library->calls, expected);

    Run(2s);
    EXPECT_THAT(library->calls, IsEmpty());
}

TEST_F(PrintLoops, PrintServerKeepsOneConnectionAndMakesNoSecondAttempt)
{
    const TdsServer server;
    const auto host = fmt::format("127.0.0.1,{}", server.Port());
    config.aQvo = {.Host = host, .Port = 1, .Baza = "Erp", .User = "kalvero", .Pass = kPassword};

    Run(9s);
    EXPECT_EQ(library->calls, Lines(2, "labels " + root.string() + " PrintServer"));
    EXPECT_THAT(server.Texts(), ElementsAre(_, "SET NOCOUNT ON", "EXEC Labels", "EXEC Labels"));
    EXPECT_THAT(server.Login(), IsSupersetOf(Lines{"host=" + NetName(), "database=Erp"}));
    EXPECT_THAT(LogLines(), ElementsAre("ADO zainicjalizowane poprawnie", "Zatrzymanie petli obslugi wydruku"));

    config.aQvo.Pass = "wrong-word";
    Run(9s);
    EXPECT_THAT(library->calls, IsEmpty());
    EXPECT_THAT(LogLines(),
                ElementsAre(fmt::format("Blad inicjalizacji ADO : Data Source={};initial catalog=Erp;User ID=kalvero;"
                                        "Persist Security Info=False;WorkStation ID={};",
                                        host, NetName()),
                            AllOf(StartsWith("Message : "), HasSubstr("Login failed"), Not(HasSubstr("wrong-word"))),
                            "Zatrzymanie petli obslugi wydruku"));
}

} // namespace
} // namespace kalvero
