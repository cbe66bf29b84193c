#include "service/stop_protocol.h"

#include "platform/os/log_lines.h"
#include "platform/os/paths.h"
#include "platform/os/service_controller.h"
#include "platform/os/site.h"

namespace kalvero {

StopProtocol::StopProtocol(fs::path cPatch, Clock& clock, std::stop_source stopRequest)
    : cPatch_(std::move(cPatch)), clock_(clock), stopRequest_(std::move(stopRequest))
{
}

void StopProtocol::Halt()
{
    std::call_once(firstHalt_, [this] { haltedAt_ = clock_.Elapsed(); });
    lHalt_.request_stop();
}

void StopProtocol::CheckHalt()
{
    const auto file = FindName(cPatch_, kHaltFile);
    if (!Exists(file))
        return;
    Erase(file);
    Halt();
    SaveLogSys("Zatrzymanie petli hostow", cPatch_ / kServiceLog);
    AwaitPass(busy.lBusySend, "Oczekiwanie na zakonczenie petli procesow");
    AwaitPass(busy.lBusyMove, "Oczekiwanie na zakonczenie petli procesow plikow");
    stopRequest_.request_stop();
}

Duration StopProtocol::TimeLeft() const
{
    return haltedAt_ + kStopLimit - clock_.Elapsed();
}

void StopProtocol::AwaitPass(const std::atomic<bool>& lBusy, std::string_view cText)
{
    if (!lBusy)
        return;
    SaveLogSys(cText, cPatch_ / kServiceLog);
    clock_.WaitUntil([&] { return !lBusy; }, kStopLimit);
}

} // namespace kalvero
