#include "mail/mail_automation.h"

#include "config/reader.h"
#include "mail/ftp_pickup.h"
#include "mail/mail_pickup.h"
#include "platform/os/log_lines.h"
#include "platform/os/outside_names.h"
#include "platform/os/paths.h"
#include "platform/os/site.h"
#include "platform/os/staged_file.h"
#include "platform/os/text.h"

#include <fmt/core.h>

#include <utility>

namespace kalvero {
namespace {

/// Holds a busy flag for its lifetime, unless another thread has it.
class BusyFlagHolder {
public:
    explicit BusyFlagHolder(std::atomic<bool>& lBusy) : lBusy_(lBusy), held_(!lBusy.exchange(true)) {}
    BusyFlagHolder(const BusyFlagHolder&) = delete;
    BusyFlagHolder& operator=(const BusyFlagHolder&) = delete;

    ~BusyFlagHolder()
    {
        if (held_)
            lBusy_ = false;
    }

    explicit operator bool() const { return held_; }

private:
    std::atomic<bool>& lBusy_;
    bool held_;
};

} // namespace

MailAutomation::MailAutomation(Clock& clock, Duration timeout) : clock_(clock), settings_{.timeout = timeout} {}

void MailAutomation::SetMailSet(const Configuration& config, const fs::path& cPatch,
                                const std::optional<FtpSource>& aFtp)
{
    const std::lock_guard lock(settingsMutex_);
    settings_.globals = config.globals;
    settings_.nBufor = config.nBufor;
    settings_.cPatch = cPatch;
    settings_.oHosts = config.oHosts;
    settings_.oDefCmd = config.oDefCmd;
    settings_.aFtp = aFtp.value_or(settings_.aFtp);
    settings_.transport = ReadKalveroIni(cPatch).Mail;
    settings_.signalFiles.clear();
    for (const auto& action : config.aAction)
        settings_.signalFiles.push_back(PlainName(action.cActFile));

    for (const auto& host : config.oHosts) {
        const bool hasMail = !IsBlank(host.Mail);
        SaveLogSys(fmt::format("HostList: ({}{})", host.Host, hasMail ? ", mail:" + host.Mail : ""),
                   cPatch / kServiceLog);
        if (hasMail)
            settings_.aHostMail.push_back({host.Host, host.Mail});
    }
}

MailSettings MailAutomation::Settings() const
{
    const std::lock_guard lock(settingsMutex_);
    return settings_;
}

void MailAutomation::CheckMail(const fs::path& cPatch)
{
    const BusyFlagHolder busy(lMailBusy_);
    if (!busy)
        return;
    if (std::exchange(firstPass_, false))
        ClearStaging(FindName(cPatch, kSpamFolder));

    const auto settings = Settings();
    if (!IsBlank(settings.globals.cMail))
        PickUpMail(mainMailbox_, settings, cPatch);
    if (!IsBlank(settings.aFtp.FtpServer))
        PickUpFtp(settings, cPatch, clock_, ftpSuspects_);
}

void MailAutomation::KontrolaPoczty(const fs::path& cPatch)
{
    SetMailSet(GetKonfigObj(GetSrvPatch()), GetSrvPatch());
    CheckMail(cPatch);
}

} // namespace kalvero
