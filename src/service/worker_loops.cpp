#include "service/worker_loops.h"

#include "config/reader.h"
#include "platform/os/log_lines.h"
#include "platform/os/site.h"
#include "platform/os/text.h"

#include <fmt/core.h>

namespace kalvero {
namespace {

constexpr Loop LoopPrintPar{
    .pass = &Passes::printReceipts,
    .firstWait = 3s,
    .nSec = 5s,
    .busyFlag = &BusyFlags::lBusySend,
    .startLine = "Startuje proces wydruku paragonow",
    .stopLine = "Zatrzymanie petli wydruku paragonow",
};

constexpr Loop LoopSendForward{
    .pass = &Passes::sendForward,
    .firstWait = 3s,
    .nSec = 60s,
    .busyFlag = &BusyFlags::lBusySend,
    .startLine = "Startuje proces przesylania plików dalej",
    .stopLine = "Zatrzymanie petli wysylania",
};

constexpr Loop LoopCheckMail{
    .pass = &Passes::checkMail,
    .firstWait = 1s,
    .nSec = 300s,
    .pollsHalt = true,
    .startLine = "Startuje proces sprawdzania skrzynki pocztowej",
    .stopLine = "Zatrzymanie petli kontroli poczty",
};

constexpr Loop LoopMoveFiles{
    .pass = &Passes::moveFiles,
    .firstWait = 5s,
    .nSec = 60s,
    .busyFlag = &BusyFlags::lBusyMove,
    .startLine = "Startuje proces zmiany lokalizacji plikow",
    .stopLine = "Zatrzymanie petli zarzadzania plikami",
};

constexpr Loop LoopPrinter{
    .pass = &Passes::printLabels,
    .firstWait = 3s,
    .nSec = 5s,
    .busyFlag = &BusyFlags::lBusyPrint,
    .startLine = "Startuje proces obslugi wydrukow",
    .stopLine = "Zatrzymanie petli obslugi wydruku",
};

void RunPass(const std::function<void()>& pass, const fs::path& cPatch)
{
    try {
        pass();
    } catch (const std::exception& error) {
        SaveLogSys(fmt::format("Pass failed : {}", error.what()), cPatch / kServiceLog);
    } catch (...) {
        SaveLogSys("Pass failed : unknown error", cPatch / kServiceLog);
    }
}

void PauseAfterPass(const Loop& loop, StopProtocol& protocol, Clock& clock)
{
    if (!loop.pollsHalt) {
        clock.Pause(loop.nSec, protocol.HaltFlag());
        return;
    }
    for (auto left = loop.nSec; left > 0s && clock.Pause(1s, protocol.HaltFlag()); --left)
        protocol.CheckHalt();
}

} // namespace

bool HasFiscalPort(const Configuration& config)
{
    return !IsBlank(config.aFisk.FiskalPort);
}

std::vector<Loop> ChooseLoops(const Configuration& config)
{
    const auto isOn = [&](std::string_view cParam) { return !GetParam(config.aParam, cParam).starts_with("Off"); };
    const bool lCheck = isOn("CheckMail");

    std::vector<Loop> loops;
    if (HasFiscalPort(config))
        loops.push_back(LoopPrintPar);
    else if (isOn("SendForward"))
        loops.push_back(LoopSendForward);
    if (lCheck)
        loops.push_back(LoopCheckMail);
    if (isOn("MoveFiles"))
        loops.push_back(LoopMoveFiles);
    if (GetParam(config.aParam, "Mode") == "PrintServer")
        loops.emplace_back(LoopPrinter).pollsHalt = !lCheck;
    return loops;
}

void RunLoop(const Loop& loop, const Passes& passes, StopProtocol& protocol, const fs::path& cPatch, Clock& clock)
{
    const auto lHalt = protocol.HaltFlag();
    const auto setBusy = [&](bool value) {
        if (loop.busyFlag)
            protocol.busy.*loop.busyFlag = value;
    };

    const auto& work = passes.*loop.pass;
    if (clock.Pause(loop.firstWait, lHalt))
        RunPass(work.start, cPatch);
    while (!lHalt.stop_requested()) {
        setBusy(true);
        RunPass(work.pass, cPatch);
        setBusy(false);
        PauseAfterPass(loop, protocol, clock);
    }
    RunPass(work.end, cPatch);
    SaveLogSys(loop.stopLine, cPatch / kServiceLog);
}

} // namespace kalvero
