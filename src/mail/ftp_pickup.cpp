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

namespace kalvero {
namespace {

// What FtpRecv.Log says of a file.
constexpr std::string_view kUploading = " jest w trakcie wgrywania. Pomijam pobieranie.";
constexpr std::string_view kExists = " istnieje. Pomijam pobieranie.";
constexpr std::string_view kNotFetched = " nie pobrany.";
constexpr std::string_view kNotOk = " pobrany ale nie ma status OK. Plik skasowany lokalnie.";
constexpr std::string_view kBadXml = " pobrany ale nie jest poprawny (Xml). Plik skasowany lokalnie.";
constexpr std::string_view kNotDeleted = " pobrany ale nie skasowany z serwera FTP.";
constexpr std::string_view kDeleted = " pobrany i skasowany z serwera FTP.";

// Files go to the disk in groups. But a file that waits long for its deletion may be replaced on the server meanwhile,
// so a group ends soon, and before a long download.
constexpr Duration kGroupTime = 200ms;
constexpr uint64_t kLongFile = 256 << 10;

/// Each lost connection may have taken a time-out, so a pass gives up after so many.
constexpr int kMostLogins = 3;

/// Whether the file holds one of the `marks`, after `fold` has been applied to its text.
bool Holds(const fs::path& cFile, std::initializer_list<std::string_view> marks, std::string (*fold)(std::string_view))
{
    const auto overlap = std::ranges::max(marks, {}, &std::string_view::size).size();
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
    /// As the server spells it, which need not be UTF-8.
    std::string remoteName;
    std::string name;
    /// Empty for a good file, until it is safe in the root.
    std::string_view outcome;
    fs::path staged;
    bool published = false;
};

class FtpPickup {
public:
    FtpPickup(const MailSettings& settings, const fs::path& cPatch, Clock& clock)
        : settings_(settings), cPatch_(cPatch), clock_(clock), directory_(RemoteDirectory(settings.aFtp)),
          ftp_(clock, settings.aFtp.FtpServer, settings.aFtp.FtpUser, settings.aFtp.FtpPass),
          names_(cPatch, settings.signalFiles), staging_(cPatch)
    {
        ftp_.timeout = settings.timeout;
    }

    void Run()
    {
        if (!ftp_.Open())
            return Log("Brak mozliwosci zalogowania sie");
        const auto files = ListFiles();
        if (!files.empty())
            Log(fmt::format("FTP Pliki : {}", files.size()));

        auto groupBegan = clock_.Elapsed();
        for (const auto& entry : files) {
            if (entry.size > kLongFile || clock_.Elapsed() - groupBegan > kGroupTime) {
                Settle();
                groupBegan = clock_.Elapsed();
            }
            auto& file = group_.emplace_back(Fetched{entry.name, Txt(entry.name)});
            file.outcome = Fetch(file);
        }
        Settle();
        ftp_.Close();
    }

private:
    std::vector<FtpEntry> ListFiles()
    {
        if (directory_.starts_with('/'))
            return ftp_.Dir(directory_);
        // Dir ends in "/", from where these files' names would lead to other files, or to none.
        const auto home = ftp_.GetCurrentDirectory();
        auto files = ftp_.Dir(directory_);
        if (!home.empty() && !ftp_.SetCurrentDirectory(home))
            files.clear();
        return files;
    }

    /// Downloads and checks the file. Returns what is wrong with it, if anything.
    std::string_view Fetch(Fetched& file)
    {
        if (Upper(file.name).ends_with(".FTP"))
            return kUploading;
        if (names_.Has(file.name))
            return kExists;

        auto outcome = kNotFetched;
        Attempt("FTP file " + file.name, [&] {
            if (!IsPlainName(file.name))
                throw std::runtime_error("no file can have that name");
            bool downloaded = false;
            file.staged = staging_.Add([&](File& local) { downloaded = Server().GetFile(RemotePath(file), local); });
            if (downloaded)
                outcome = Check(file);
        });
        if (!outcome.empty())
            staging_.Drop(file.staged);
        return outcome;
    }

    std::string_view Check(const Fetched& file) const
    {
        if (settings_.aFtp.lFtpOk)
            return IsOkFile(file.staged) ? "" : kNotOk;
        return IsOkFileXml(cPatch_ / file.name, file.staged) ? "" : kBadXml;
    }

    /// Puts the group's good files in the root, deletes them on the server, and logs what became of each file.
    void Settle()
    {
        const bool safe = Attempt("Saving FTP files", [this] { staging_.Commit([this] { Publish(); }); });
        for (auto& file : group_) {
            if (file.outcome.empty() && !file.published)
                file.outcome = kNotFetched;
            else if (file.outcome.empty())
                file.outcome = safe && Server().DeleteFile(RemotePath(file)) ? kDeleted : kNotDeleted;

            const auto line = fmt::format("Plik {}{}", file.name, file.outcome);
            Log("Pobieranie pliku " + file.name);
            Log(line);
            if (file.outcome == kBadXml)
                SaveLogSys(line, FindName(cPatch_, kHaltFile));
        }
        group_.clear();
    }

    void Publish()
    {
        for (auto& file : group_) {
            const auto claim = [&] { file.published = names_.Claim(file.staged, file.name); };
            if (file.outcome.empty() && Attempt("FTP file " + file.name, claim) && !file.published)
                file.outcome = kExists;
        }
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
        return directory_.empty() ? file.remoteName : directory_ + "/" + file.remoteName;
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

void PickUpFtp(const MailSettings& settings, const fs::path& cPatch, Clock& clock)
{
    FtpPickup(settings, cPatch, clock).Run();
}

} // namespace kalvero
