#include "mail/mail_automation.h"

#include "config/reader.h"
#include "mail/archive_moves.h"
#include "mail/document_mails.h"
#include "mail/ftp_pickup.h"
#include "mail/mail_pickup.h"
#include "mail/mail_rules.h"
#include "mail/unpacking.h"
#include "platform/db/open_database.h"
#include "platform/os/drives.h"
#include "platform/os/log_lines.h"
#include "platform/os/outside_names.h"
#include "platform/os/site.h"
#include "platform/os/text.h"

#include <fmt/core.h>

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

/// Nothing when there is none, or its drive is not mapped.
std::optional<fs::path> DocumentDirectory(const MailSettings& settings)
{
    std::optional<fs::path> directory;
    if (const auto& cDir = settings.globals.cDir; !IsBlank(cDir))
        Attempt("Directory " + cDir, [&] { directory = ResolvePath(cDir, settings.cPatch); });
    return directory;
}

std::vector<std::string> ConfiguredNames(const Configuration& config, const KalveroIni& ini, const fs::path& cPatch)
{
    std::vector<std::string> names;
    for (const auto& action : config.aAction)
        names.push_back(PlainName(action.cActFile));

    // SQLite would take a planted journal for the database's own. Of a file in a folder, the folder is protected.
    const auto addDatabase = [&](const auto& aDb) {
        if (!DatabaseLogin{aDb.Host}.IsEmbedded())
            return;
        const auto root = fs::absolute(cPatch / ".").lexically_normal();
        const auto path = (root / ReplaceAll(aDb.Baza, "\\", "/")).lexically_normal().lexically_relative(root);
        for (const auto* ending : {"", "-wal", "-shm", "-journal"})
            names.push_back(path.begin()->string() + ending);
    };
    addDatabase(config.aCrm);
    addDatabase(config.aQvo);
    addDatabase(ini.Database);
    return names;
}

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
    settings_.ini = ReadKalveroIni(cPatch);
    if (settings_.ini.Mail.Timeout > 0)
        settings_.timeout = std::chrono::seconds(settings_.ini.Mail.Timeout);
    settings_.configuredNames = ConfiguredNames(config, settings_.ini, cPatch);

    for (const auto& host : config.oHosts) {
        const bool hasMail = !IsBlank(host.Mail);
        settings_.Log(fmt::format("HostList: ({}{})", host.Host, hasMail ? ", mail:" + host.Mail : ""));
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

void MailAutomation::CheckMailRule(const RuleMailbox& box, const Rule& rule, const Database& aCrm, const Database& aQvo)
{
    ApplyRule(ruleMailboxes_[{box.cMailHost, box.cMailUser}], {box, rule.aRule, aCrm, aQvo}, Settings(), clock_);
}

void MailAutomation::SendForward(const std::vector<std::string>& aMailTo, std::stop_token halt)
{
    const BusyFlagHolder busy(lForwardBusy_);
    if (!busy)
        return;
    const auto settings = Settings();
    const auto directory = DocumentDirectory(settings);
    if (directory)
        SendDocuments(*directory, settings, clock_);
    watchedFiles_.Pass(settings, halt);
    if (directory)
        SendMailFiles(*directory, aMailTo, settings, clock_);
}

void MailAutomation::MoveFiles(bool lMail, const std::vector<std::string>& aMailTo)
{
    const BusyFlagHolder busy(lMoveFilesBusy_);
    if (!busy)
        return;
    const auto settings = Settings();
    MoveToArchives(settings);
    UnpackZipFiles(settings);
    if (lMail && !settings.cPatch.empty())
        SendMailFiles(settings.cPatch, aMailTo, settings, clock_);
}

} // namespace kalvero
