// The FTP client. An operation only tells whether it worked; the reason for a failure goes to the default log.
// A blank name fails without a word to the server, and so does one with a line break.
#pragma once

#include "mail/ftp_progress.h"
#include "platform/net/ftp_connection.h"

#include <mutex>

namespace kalvero {

enum class FtpError { NoSession = 1, NoConnection = 2 };

/// For one thread at a time, except that SendFile and RecvFile wait for one another.
class FtpClient {
public:
    /// `cAddress` may have "ftp://" before the host and ":port" after it. `nPort` wins over that port.
    FtpClient(Clock& clock, std::string_view cAddress, std::string cUserId, std::string cPassword,
              std::string cProxy = "", std::optional<int> nPort = {});

    /// Connects and logs in.
    bool Open();

    /// False also when the server has gone or fallen silent since Open.
    bool IsOpen() const { return ftpHandle_ && ftpHandle_->IsAlive(); }

    void Close() { ftpHandle_.reset(); }

    /// Releases all that the object holds, as its end does.
    void Destroy() { Close(); }

    /// Empty when the server does not tell.
    std::string GetCurrentDirectory();
    bool SetCurrentDirectory(std::string_view cRemoteDir) { return Ask("CWD", cRemoteDir); }
    bool CreateDirectory(std::string_view cRemoteDir) { return Ask("MKD", cRemoteDir); }
    bool DeleteDirectory(std::string_view cRemoteDir) { return Ask("RMD", cRemoteDir); }
    bool DeleteFile(std::string_view cRemoteFile) { return Ask("DELE", cRemoteFile); }
    bool RenameFile(std::string_view cOld, std::string_view cNew);

    /// The local file appears whole or not at all. Of `nAttributes`, only read-only has a meaning here.
    bool GetFile(std::string_view cRemote, const fs::path& cLocal, bool lOverwrite = true, unsigned nAttributes = 0,
                 FtpType nFlags = FtpType::Unknown);

    /// A binary download into a file of the caller's, who decides what becomes of it.
    bool GetFile(std::string_view cRemote, File& local);

    bool PutFile(const fs::path& cLocal, std::string_view cRemote, FtpType nFlags = FtpType::Unknown);

    /// The entries that match `cFileMask`, which may begin with a directory. Sorted by attributes, then by name.
    std::vector<FtpEntry> Directory(bool lSort = true, std::string_view cFileMask = "*.*");

    /// The files of a directory; with an empty name, of the current one. Leaves the current directory at "/".
    std::vector<FtpEntry> Dir(std::string_view cRemoteDir);

    /// For a command that needs no data connection.
    bool SendCommand(std::string_view cCommand);

    /// Upload and download in blocks, each read and write tried `nRetry` times. The last report has the outcome.
    void SendFile(const fs::path& cLocal, std::string_view cRemote, const ProgressReceiver& bProgress, int nRetry = 3);
    void RecvFile(std::string_view cRemote, const fs::path& cLocal, const ProgressReceiver& bProgress, int nRetry = 3);

    std::string address;
    std::string userid;
    std::string password;
    /// 0 is the usual one.
    int port;
    /// No proxy can be used: with one, Open fails.
    std::string proxy;
    /// The last failure of Open. It is never cleared.
    std::optional<FtpError> error;
    Duration timeout = kNetworkTimeout;

private:
    /// Throws when there is none.
    FtpConnection& Server();
    bool Ask(std::string_view verb, std::string_view cName);
    /// Runs `step`, which does `what` with `cName`.
    bool Try(std::string_view what, std::string_view cName, const std::function<void()>& step) const;
    std::vector<FtpEntry> List(std::string_view directory);

    void RunBlocks(ProgressReporter& progress, const std::function<FtpStatus()>& blocks);
    FtpStatus SendBlocks(File& local, ProgressReporter& progress);
    FtpStatus ReceiveBlocks(File& local, ProgressReporter& progress);

    Clock& clock_;
    std::optional<FtpConnection> ftpHandle_;
    std::mutex blockTransfer_;
};

} // namespace kalvero
