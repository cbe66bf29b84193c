#include "service/kalvero_service.h"

#include "config/reader.h"
#include "platform/os/drives.h"
#include "platform/os/kalvero_ini.h"
#include "platform/os/paths.h"
#include "platform/os/site.h"
#include "platform/os/staged_file.h"
#include "platform/os/text.h"
#include "service/drive_mapping.h"
#include "service/scheduler.h"

#include <fmt/core.h>

#include <algorithm>

namespace kalvero {
namespace {

constexpr int kWorkerPriority = -2;

/// A mistyped password line, such as "FtpPass=x", ends up among the parameters.
std::string_view LoggedValue(const Parameter& parameter)
{
    return Contains(Upper(parameter.cParName), "PASS") ? kMasked : parameter.cParValue;
}

} // namespace

KalveroS::KalveroS(fs::path cPatch, Clock& clock, std::stop_source stopRequest)
    : cPatch_(std::move(cPatch)), clock_(clock), stopRequest_(std::move(stopRequest)), oLog_(cPatch_),
      protocol_(cPatch_, clock_, stopRequest_)
{
}

KalveroS::~KalveroS()
{
    // After a start-up that failed half-way there are loops that nobody has told to end.
    protocol_.Halt();
}

void KalveroS::InitClass(const MakeJobs& makeJobs)
{
    Log("Startuje Orvenna (ver. 4.0)");
    Log("Orvenna uruchomiony w katalogu " + cPatch_.string());
    ClearStaging(cPatch_);
    for (const auto folder : kSiteFolders)
        ClearStaging(FindName(cPatch_, folder));
    config_ = GetKonfigObj(cPatch_);
    jobs_ = makeJobs(config_);
    LogSources();
    MapDrives();
    LogMonitoring();
    StartPing();
}

bool KalveroS::Start()
{
    threads_.Start([this] { Main(); });
    AwaitStop(stopRequest_.get_token());
    return Stop();
}

void KalveroS::LogSources() const
{
    if (!IsBlank(config_.globals.cMail))
        Log("Odbior poczty : " + config_.globals.cMail);
    if (!IsBlank(config_.aFtp.FtpServer))
        Log(fmt::format("Skanowanie FTP : {} : {}", config_.aFtp.FtpServer, config_.aFtp.FtpDir));
    if (HasFiscalPort(config_))
        Log(fmt::format("Drukowanie paragonow : {} : tryb {}", config_.aFisk.FiskalPort, config_.aFisk.FiskalMode));
}

void KalveroS::MapDrives() const
{
    SetMountRoot(ReadKalveroIni(cPatch_).MountRoot);
    if (const auto cFile = FindName(cPatch_, kServiceBat); Exists(cFile)) {
        Log("Uruchamiam Service.Bat");
        RunServiceBat(cFile, cPatch_, clock_, stopRequest_.get_token());
    }
}

void KalveroS::LogMonitoring() const
{
    const auto& cDir = config_.globals.cDir;
    Log("Startuje monitorowanie obiektow" + (IsBlank(cDir) ? "" : fmt::format(" ({})", cDir)));
    for (const auto& parameter : config_.aParam)
        Log(fmt::format("Parametr : {} - {}", parameter.cParName, LoggedValue(parameter)));
    if (!config_.aMail.empty() && !config_.aRules.empty())
        Log(fmt::format("Startuje monitorowanie skrzynek pocztowych ({})", config_.aMail.size()));
}

/// Starts the worker loops.
void KalveroS::StartPing()
{
    passes_.printReceipts = jobs_.PrintReceipts;
    passes_.sendForward.pass = [this] { jobs_.SendForward(GetMail(), protocol_.HaltFlag()); };
    passes_.checkMail.pass = [this] { CheckMail(); };
    passes_.moveFiles.pass = [this] { jobs_.MoveFiles(HasFiscalPort(config_), GetMail()); };
    passes_.printLabels = jobs_.PrintLabels;

    for (const auto& loop : ChooseLoops(config_)) {
        Log(loop.startLine);
        threads_.Start([this, loop] { RunLoop(loop, passes_, protocol_, cPatch_, clock_); }, kWorkerPriority);
    }
}

/// The scheduler's thread.
void KalveroS::Main()
{
    for (const auto& action : config_.aAction)
        Log(fmt::format("Action : {} - {}", action.cActTime, action.cActText));
    Scheduler(cPatch_, config_.aAction, clock_).Run(lStopping_.get_token());
    Log("Zatrzymanie petli glownej");
}

bool KalveroS::Stop()
{
    // Logged first, so that the line stands before those of the threads that it wakes.
    Log("Polecenie zatrzymania serwisu");
    lStopping_.request_stop();
    protocol_.Halt();
    clock_.Pause(1200ms, {});

    const bool ended = clock_.WaitUntil([this] { return threads_.AllEnded(); }, protocol_.TimeLeft());
    if (!ended)
        Log("A pass did not end in time and is abandoned");
    Log("Serwis zatrzymany");
    return ended;
}

/// The main mailbox, then each rule mailbox whose rule exists.
void KalveroS::CheckMail() const
{
    jobs_.CheckMail();
    for (const auto& mailbox : config_.aMail) {
        const auto rule = std::ranges::find(config_.aRules, mailbox.cMailRule, &Rule::cRuleName);
        if (rule != config_.aRules.end())
            jobs_.CheckMailRule(mailbox, *rule);
    }
}

} // namespace kalvero
