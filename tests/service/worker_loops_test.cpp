// Which loops the parameters ask for, and how each one pauses, stops and outlives its errors.

#include "service/worker_loops.h"
#include "support/clocks.h"
#include "support/site_fixture.h"

namespace kalvero {
namespace {

using testing::ElementsAre;

const Configuration kPrinting{.aFisk = {"COM3"}, .aParam = {{"Mode", "PrintServer"}}};

TEST(LoopChoice, FollowsTheParameters)
{
    const std::string send = "Startuje proces przesylania plików dalej", receipts = "Startuje proces wydruku paragonow",
                      mail = "Startuje proces sprawdzania skrzynki pocztowej",
                      move = "Startuje proces zmiany lokalizacji plikow", labels = "Startuje proces obslugi wydrukow";
    const struct {
        Configuration config;
        Lines started;
    } cases[] = {
        {{}, {send, mail, move}},
        {kPrinting, {receipts, mail, move, labels}},
        {{.aFisk = {"COM3"}, .aParam = {{"SendForward", "Off"}}}, {receipts, mail, move}},
        {{.aParam = {{"SendForward", "Offline"}, {"CheckMail", "Off"}, {"MoveFiles", "Off"}}}, {}},
        {{.aParam = {{"SendForward", "off"}, {"CheckMail", "Of"}, {"movefiles", "Off"}}}, {send, mail, move}},
        {{.aParam = {{"Mode", "PrintServer2"}, {"Mode", "PrintServer"}}}, {send, mail, move}},
    };
    for (const auto& [config, expected] : cases) {
        Lines started;
        for (const auto& loop : ChooseLoops(config))
            started.emplace_back(loop.startLine);
        EXPECT_EQ(started, expected);
    }
}

/// One loop on a clock of its own.
struct LoopRun {
    explicit LoopRun(const fs::path& site) : root(site) {}

    /// Runs the loop of `config` that does `pass`, with `work` as that pass.
    void Run(
        const Configuration& config, Work Passes::*pass, const std::function<void()>& work = [] {})
    {
        Passes passes;
        (passes.*pass).pass = [&] {
            passStarts.push_back(clock.Elapsed());
            work();
        };
        for (const auto& loop : ChooseLoops(config)) {
            if (loop.pass == pass)
                RunLoop(loop, passes, protocol, root, clock);
        }
    }

    void HaltAt(Duration time)
    {
        clock.At(time, [this] { protocol.Halt(); });
    }

    fs::path root;
    FakeClock clock;
    std::stop_source stopRequest;
    StopProtocol protocol{root, clock, stopRequest};
    std::vector<Duration> passStarts;
};

using Loops = SiteTest;

TEST_F(Loops, PauseFromTheEndOfEachPassAndAreBusyDuringIt)
{
    const struct {
        Configuration config;
        Work Passes::*pass;
        std::vector<Duration> starts;
        std::array<bool, 3> sendMovePrint;
        const char* stopLine;
    } cases[] = {
        {{}, &Passes::sendForward, {3s, 83s, 163s}, {true, false, false}, "Zatrzymanie petli wysylania"},
        {{}, &Passes::checkMail, {1s, 321s, 641s}, {false, false, false}, "Zatrzymanie petli kontroli poczty"},
        {{}, &Passes::moveFiles, {5s, 85s, 165s}, {false, true, false}, "Zatrzymanie petli zarzadzania plikami"},
        {kPrinting,
         &Passes::printReceipts,
         {3s, 28s, 53s},
         {true, false, false},
         "Zatrzymanie petli wydruku paragonow"},
        {kPrinting, &Passes::printLabels, {3s, 28s, 53s}, {false, false, true}, "Zatrzymanie petli obslugi wydruku"},
    };
    for (const auto& one : cases) {
        SCOPED_TRACE(one.stopLine);
        LoopRun run(root);
        const auto flags = [&busy = run.protocol.busy] {
            return std::array<bool, 3>{busy.lBusySend, busy.lBusyMove, busy.lBusyPrint};
        };
        const auto inLastPause = one.starts.back() + 22500ms;
        run.HaltAt(inLastPause);
        run.Run(one.config, one.pass, [&] {
            EXPECT_EQ(flags(), one.sendMovePrint);
            run.clock.Pause(20s, {});
        });

        EXPECT_EQ(run.passStarts, one.starts);
        EXPECT_EQ(run.clock.Elapsed(), inLastPause);
        EXPECT_THAT(flags(), testing::Each(false));
        EXPECT_EQ(LogLines().back(), one.stopLine);
    }
}

TEST_F(Loops, BeginNoPassAfterAHaltButFinishTheOneUnderWay)
{
    const struct {
        Duration halt;
        size_t passes;
        Duration end;
    } cases[] = {{2s, 0, 2s}, {10s, 1, 23s}};
    for (const auto& [halt, passes, end] : cases) {
        LoopRun run(root);
        run.HaltAt(halt);
        run.Run({}, &Passes::sendForward, [&] { run.clock.Pause(20s, {}); });
        EXPECT_EQ(run.passStarts.size(), passes);
        EXPECT_EQ(run.clock.Elapsed(), end);
    }
}

TEST_F(Loops, LogAnErrorOfAPassAndGoOn)
{
    LoopRun run(root);
    run.clock.At(30s, [&] { EXPECT_FALSE(run.protocol.busy.lBusySend); });
    run.HaltAt(130s);
    run.Run({}, &Passes::sendForward, [&] {
        if (run.passStarts.size() == 1)
            throw std::runtime_error("disk on fire");
        if (run.passStarts.size() == 2)
            throw 42;
    });

    EXPECT_THAT(run.passStarts, ElementsAre(3s, 63s, 123s));
    EXPECT_THAT(LogLines(), ElementsAre("Pass failed : disk on fire", "Pass failed : unknown error", testing::_));
}

TEST_F(Loops, LeaveHaltCmdToTheMailboxLoopOrElseThePrintServer)
{
    const Configuration noMail{.aParam = {{"CheckMail", "Off"}, {"Mode", "PrintServer"}}};
    const struct {
        Configuration config;
        Work Passes::*pass;
        std::optional<Duration> found;
    } cases[] = {
        {kPrinting, &Passes::checkMail, 2s},   {noMail, &Passes::printLabels, 4s},
        {kPrinting, &Passes::printLabels, {}}, {kPrinting, &Passes::printReceipts, {}},
        {noMail, &Passes::sendForward, {}},    {noMail, &Passes::moveFiles, {}},
    };
    for (const auto& [config, pass, found] : cases) {
        Write("HALT.CMD", "");
        LoopRun run(root);
        run.HaltAt(1h);
        run.Run(config, pass);

        EXPECT_EQ(run.clock.Elapsed(), found.value_or(1h));
        EXPECT_EQ(run.stopRequest.stop_requested(), found.has_value());
        EXPECT_EQ(Has("HALT.CMD"), !found);
    }
}

TEST_F(Loops, StopOnHaltCmdOnceEachDocumentPassHasEndedOrHad500Seconds)
{
    const std::string halted = "Zatrzymanie petli hostow", forSend = "Oczekiwanie na zakonczenie petli procesow",
                      forMove = "Oczekiwanie na zakonczenie petli procesow plikow";
    const struct {
        Duration sendEnds;
        Duration moveEnds;
        Duration stop;
        Lines log;
    } cases[] = {
        {0s, 0s, 0s, {halted}},
        {40s, 30s, 40s, {halted, forSend}},
        {0s, 30s, 30s, {halted, forMove}},
        {9h, 9h, 1000s, {halted, forSend, forMove}},
    };
    for (const auto& [sendEnds, moveEnds, stop, log] : cases) {
        Erase(root / kServiceLog);
        Write(kHaltFile, "");
        LoopRun run(root);
        auto& busy = run.protocol.busy;
        busy.lBusySend = sendEnds > 0s;
        busy.lBusyMove = moveEnds > 0s;
        busy.lBusyPrint = true;
        run.clock.At(sendEnds, [&] { busy.lBusySend = false; });
        run.clock.At(moveEnds, [&] { busy.lBusyMove = false; });
        std::optional<Duration> stoppedAt;
        const std::stop_callback note(run.stopRequest.get_token(), [&] { stoppedAt = run.clock.Elapsed(); });

        run.protocol.CheckHalt();

        EXPECT_EQ(stoppedAt, stop);
        EXPECT_EQ(LogLines(), log);
        run.protocol.Halt();
        EXPECT_EQ(run.protocol.TimeLeft(), 500s - stop) << "the stop would wait all over again";
    }
}

} // namespace
} // namespace kalvero
