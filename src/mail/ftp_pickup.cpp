#include "mail/ftp_pickup.h"

#include "mail/ftp_client.h"
#include "platform/os/encoding.h"
#include "platform/os/log_lines.h"
#include "platform/os/outside_names.h"
#include "platform/os/paths.h"
#include "platform/os/site.h"
#include "platform/os/staged_file.h"
#include "platform/os/text.h"

#include <fmt/core.h>

#include <algorithm>
#include <fcntl.h>
#include <map>

namespace kalvero {
namespace {

enum class Outcome {
    // On the way.
    Staged,
    Published,
    // In the end.
    Uploading,
    Exists,
    NotFetched,
    NotOk,
    BadXml,
    NotDeleted,
    Deleted,
};

const std::map<Outcome, std::string_view> kOutcomeTexts = {
    {Outcome::Uploading, " jest w trakcie wgrywania. Pomijam pobieranie."},
    {Outcome::Exists, " istnieje. Pomijam pobieranie."},
    {Outcome::NotFetched, " nie pobrany."},
    {Outcome::NotOk, " pobrany ale nie ma status OK. Plik skasowany lokalnie."},
    {Outcome::BadXml, " pobrany ale nie jest poprawny (Xml). Plik skasowany lokalnie."},
    {Outcome::NotDeleted, " pobrany ale nie skasowany z serwera FTP."},
    {Outcome::Deleted, " pobrany i skasowany z serwera FTP."},
};

// Files go to the disk in groups. But a file that waits long for its deletion may be replaced on the server meanwhile,
// so a group ends soon, and before a long download. One that has waited long all the same is looked at again.
constexpr Duration kGroupTime = 200ms;
constexpr uint64_t kLongFile = 256 << 10;
constexpr Duration kLongWait = 2s;

/// Each lost connection may have taken a time-out, so a pass gives up after so many.
constexpr int kMostLogins = 3;

/// Whether the file holds one of the `marks`, after `fold` has been applied to its text.
bool Holds(const fs::path& cFile, std::initializer_list<std::string_view> marks, std::string (*fold)(std::string_view))
{
    // Not std::ranges::max, nor stable_partition below: clang 14 fails on them with libstdc++ 12.
    size_t overlap = 0;
    for (const auto mark : marks)
        overlap = std::max(overlap, mark.size());
    const File file(cFile, O_RDONLY);
    bool found = false;
    std::string text;
    file.ReadRange(0, file.Size(), [&](std::string_view block) {
        text = text.substr(text.size() - std::min(overlap, text.size())) + fold(block);
        found = found || std::ranges::any_of(marks, [&](auto mark) { return Contains(text, mark); });
    });
    return found;
}

bool IsOkFile(const fs::path& content)
{
    return Holds(content, {"OK!"}, [](std::string_view block) { return std::string(block); });
}

/// `cFile` is the path that `content` is to have.
bool IsOkFileXml(const fs::path& cFile, const fs::path& content)
{
    return !Contains(Upper(cFile.string()), ".XML") || Holds(content, {"</DOKUMENT>", "</TABLE>"}, Upper);
}

std::string RemoteDirectory(const FtpSource& aFtp)
{
    auto directory = ReplaceAll(aFtp.FtpDir, "\\", "/");
    if (directory.ends_with('/'))
        directory.pop_back();
    return directory;
}

struct Fetched {
    /// With the name as the server spells it, which need not be UTF-8.
    FtpEntry listed;
    std::string name;
    Outcome outcome = Outcome::NotFetched;
    fs::path staged;
    Duration downloadedAt{};
};

class FtpPickup {
public:
    FtpPickup(const MailSettings& settings, const fs::path& cPatch, Clock& clock)
        : settings_(settings), cPatch_(cPatch), clock_(clock), directory_(RemoteDirectory(settings.aFtp)),
          ftp_(clock, settings.aFtp.FtpServer, settings.aFtp.FtpUser, settings.aFtp.FtpPass),
          names_(cPatch, settings.configuredNames), staging_(cPatch)
    {
        ftp_.timeout = settings.timeout;
    }

    void Run(std::set<std::string>& suspects)
    {
        if (!ftp_.Open())
            return Log("Brak mozliwosci zalogowania sie");
        auto files = ListFiles();
        if (!files.empty())
            Log(fmt::format("FTP Pliki : {}", files.size()));
        std::stable_partition(files.begin(), files.end(),
                              [&](const FtpEntry& entry) { return !suspects.contains(entry.name); });

        auto groupBegan = clock_.Elapsed();
        for (const auto& entry : files) {
            if (entry.size > kLongFile || suspects.contains(entry.name) || clock_.Elapsed() - groupBegan > kGroupTime) {
                Settle();
                groupBegan = clock_.Elapsed();
            }
            const bool connected = Server().IsOpen();
            auto& file = group_.emplace_back(Fetched{entry, Txt(entry.name)});
            file.outcome = Fetch(file);
            if (connected && !ftp_.IsOpen())
                suspects.insert(entry.name);
            else if (connected)
                suspects.erase(entry.name);
        }
        Settle();
        ftp_.Close();
    }

private:
    std::vector<FtpEntry> ListFiles()
    {
        if (directory_.starts_with('/'))
            return Server().Dir(directory_);
        // Dir ends in "/", from where these files' names would lead to other files, or to none. Where the way back is
        // not known, the next login is one.
        const auto home = Server().GetCurrentDirectory();
        auto files = ftp_.Dir(directory_);
        if (!ftp_.SetCurrentDirectory(home))
            ftp_.Close();
        return files;
    }

    Outcome Fetch(Fetched& file)
    {
        if (Upper(file.name).ends_with(".FTP"))
            return Outcome::Uploading;
        if (names_.Has(file.name))
            return Outcome::Exists;

        auto outcome = Outcome::NotFetched;
        Attempt("FTP file " + file.name, [&] {
            if (Download(file))
                outcome = Check(file);
        });
        if (outcome != Outcome::Staged)
            staging_.Drop(file.staged);
        return outcome;
    }

    bool Download(Fetched& file)
    {
        if (!IsPlainName(file.name))
            throw std::runtime_error("no file can have that name");
        bool downloaded = false;
        file.staged = staging_.Add([&](File& local) { downloaded = ftp_.GetFile(RemotePath(file), local); });
        file.downloadedAt = clock_.Elapsed();
        // A server confirms what it has sent, which need not be what has arrived.
        if (downloaded && fs::file_size(file.staged) < file.listed.size)
            throw std::runtime_error("fewer bytes came than were listed");
        return downloaded;
    }

    Outcome Check(const Fetched& file) const
    {
        if (settings_.aFtp.lFtpOk)
            return IsOkFile(file.staged) ? Outcome::Staged : Outcome::NotOk;
        return IsOkFileXml(cPatch_ / file.name, file.staged) ? Outcome::Staged : Outcome::BadXml;
    }

    /// Puts the group's good files in the root, deletes them on the server, and logs what became of each file.
    void Settle()
    {
        const bool synced = Attempt("Saving FTP files", [this] { staging_.Commit([this] { Publish(); }); });
        std::optional<std::vector<FtpEntry>> newListing;
        for (auto& file : group_) {
            if (file.outcome == Outcome::Staged)
                file.outcome = Outcome::NotFetched;
            if (file.outcome == Outcome::Published) {
                const bool deleted = synced && IsUnchanged(file, newListing) && Server().DeleteFile(RemotePath(file));
                file.outcome = deleted ? Outcome::Deleted : Outcome::NotDeleted;
            }

            const auto line = fmt::format("Plik {}{}", file.name, kOutcomeTexts.at(file.outcome));
            Log("Pobieranie pliku " + file.name);
            Log(line);
            if (file.outcome == Outcome::BadXml)
                SaveLogSys(line, FindName(cPatch_, kHaltFile));
        }
        group_.clear();
    }

    void Publish()
    {
        for (auto& file : group_) {
            if (file.outcome != Outcome::Staged)
                continue;
            Attempt("FTP file " + file.name, [&] {
                file.outcome = names_.Claim(file.staged, file.name) ? Outcome::Published : Outcome::Exists;
            });
        }
    }

    /// Whether the server still has the file that was downloaded. `newListing` is made when it is first needed.
    bool IsUnchanged(const Fetched& file, std::optional<std::vector<FtpEntry>>& newListing)
    {
        if (clock_.Elapsed() - file.downloadedAt < kLongWait)
            return true;
        if (!newListing)
            newListing = ListFiles();
        return std::ranges::find(*newListing, file.listed) != newListing->end();
    }

    /// Logs in again when the connection was lost, so that the file at which that happened does not block the rest.
    FtpClient& Server()
    {
        if (!ftp_.IsOpen() && logins_ < kMostLogins)
            logins_ = ftp_.Open() ? logins_ + 1 : kMostLogins;
        return ftp_;
    }

    std::string RemotePath(const Fetched& file) const
    {
        return directory_.empty() ? file.listed.name : directory_ + "/" + file.listed.name;
    }

    void Log(std::string_view cText) const { SaveLogSys(cText, cPatch_ / kFtpLog); }

    const MailSettings& settings_;
    fs::path cPatch_;
    Clock& clock_;
    std::string directory_;
    FtpClient ftp_;
    int logins_ = 1;
    TakenNames names_;
    StagedGroup staging_;
    std::vector<Fetched> group_;
};

} // namespace

void PickUpFtp(const MailSettings& settings, const fs::path& cPatch, Clock& clock, std::set<std::string>& suspects)
{
    FtpPickup(settings, cPatch, clock).Run(suspects);
}

} // namespace kalvero
