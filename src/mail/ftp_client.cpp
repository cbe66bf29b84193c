#include "mail/ftp_client.h"

#include "platform/os/log_lines.h"
#include "platform/os/paths.h"
#include "platform/os/staged_file.h"
#include "platform/os/text.h"

#include <fmt/core.h>

#include <algorithm>

namespace kalvero {
namespace {

constexpr int kFtpPort = 21;

} // namespace

FtpClient::FtpClient(Clock& clock, std::string_view cAddress, std::string cUserId, std::string cPassword,
                     std::string cProxy, std::optional<int> nPort)
    : address(cAddress), userid(std::move(cUserId)), password(std::move(cPassword)), port(nPort.value_or(kFtpPort)),
      proxy(std::move(cProxy)), clock_(clock)
{
    constexpr std::string_view kScheme = "FTP://";
    const auto colon = address.find(':', Contains(Upper(address), kScheme) ? kScheme.size() : 0);
    if (colon != address.npos) {
        port = nPort.value_or(LeadingInteger(address.substr(colon + 1)));
        address.erase(colon);
    }
    if (const auto halves = SplitAtFirst(address, "://"))
        address = halves->after;
}

bool FtpClient::Open()
{
    Close();
    // Going round a proxy that was asked for would be worse than not going at all.
    if (!IsBlank(proxy)) {
        error = FtpError::NoSession;
        SaveLogSys("FTP:not iopen");
        SaveLogSys("FTP through a proxy is not supported");
        return false;
    }
    const auto connect = [this] {
        ftpHandle_.emplace(address, port == 0 ? kFtpPort : port, userid, password, timeout);
    };
    if (!Try("login at", address, connect))
        error = FtpError::NoConnection;
    return IsOpen();
}

std::string FtpClient::GetCurrentDirectory()
{
    std::string name;
    Try("PWD at", address, [&] { name = Server().CurrentDirectory(); });
    return name;
}

bool FtpClient::RenameFile(std::string_view cOld, std::string_view cNew)
{
    return !IsBlank(cNew) && Try("rename of", cOld, [&] { Server().Rename(cOld, cNew); });
}

bool FtpClient::GetFile(std::string_view cRemote, const fs::path& cLocal, bool lOverwrite, unsigned nAttributes,
                        FtpType nFlags)
{
    return !IsBlank(cLocal.string()) && Try("download of", cRemote, [&] {
        const auto taken = std::runtime_error(cLocal.string() + " exists");
        if (!lOverwrite && Exists(cLocal))
            throw taken;
        StagedFile local(cLocal, nAttributes & kReadOnlyAttribute ? 0444 : 0666);
        Server().Download(cRemote, nFlags, [&](std::string_view block) { local.Write(block); });
        if (!local.Publish(lOverwrite ? IfTaken::Replace : IfTaken::Keep))
            throw taken;
    });
}

bool FtpClient::GetFile(std::string_view cRemote, File& local)
{
    const auto write = [&](std::string_view block) { local.Write(block); };
    return Try("download of", cRemote, [&] { Server().Download(cRemote, FtpType::Binary, write); });
}

bool FtpClient::PutFile(const fs::path& cLocal, std::string_view cRemote, FtpType nFlags)
{
    return !IsBlank(cLocal.string()) &&
           Try("upload of", cRemote, [&] { Server().Upload(*OpenPlainFile(cLocal), cRemote, nFlags); });
}

std::vector<FtpEntry> FtpClient::Directory(bool lSort, std::string_view cFileMask)
{
    const auto maskAt = cFileMask.rfind('/') + 1;
    std::vector<FtpEntry> entries;
    Try("listing of", cFileMask, [&] { entries = List(cFileMask.substr(0, maskAt)); });
    std::erase_if(entries, [&](const FtpEntry& entry) { return !MatchesMask(entry.name, cFileMask.substr(maskAt)); });
    if (lSort)
        std::ranges::sort(entries, {}, [](const FtpEntry& entry) { return std::tie(entry.attributes, entry.name); });
    return entries;
}

/// Goes there and back, because servers differ in how they read the argument of a listing command.
std::vector<FtpEntry> FtpClient::List(std::string_view directory)
{
    if (directory.empty())
        return Server().List(clock_.Now());
    const auto before = Server().CurrentDirectory();
    Server().Ask("CWD", directory);
    auto entries = Directory(false);
    Server().Ask("CWD", before);
    return entries;
}

std::vector<FtpEntry> FtpClient::Dir(std::string_view cRemoteDir)
{
    std::vector<FtpEntry> files;
    if (IsBlank(cRemoteDir) || SetCurrentDirectory(cRemoteDir))
        files = Directory();
    std::erase_if(files, [](const FtpEntry& entry) { return entry.attributes & kDirectoryAttribute; });
    SetCurrentDirectory("/");
    return files;
}

bool FtpClient::SendCommand(std::string_view cCommand)
{
    // Only the verb is logged: what follows may be a password.
    return Try("command", Split(Trim(cCommand), ' ').front(), [&] { Server().Ask(cCommand); });
}

FtpConnection& FtpClient::Server()
{
    if (!ftpHandle_)
        throw NetworkError("the connection is not open");
    return *ftpHandle_;
}

bool FtpClient::Ask(std::string_view verb, std::string_view cName)
{
    return Try(verb, cName, [&] { Server().Ask(verb, cName); });
}

bool FtpClient::Try(std::string_view what, std::string_view cName, const std::function<void()>& step) const
{
    return !IsBlank(cName) && Attempt(fmt::format("FTP {} {}", what, cName), step);
}

} // namespace kalvero
