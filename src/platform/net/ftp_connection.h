// One FTP connection, logged in, with transfers in passive mode.
#pragma once

#include "platform/net/ftp_listing.h"
#include "platform/net/numbered_reply.h"

#include <vector>

namespace kalvero {

/// Text has CR LF on the way and LF in local files. Unknown is binary.
enum class FtpType { Unknown = 0, Ascii = 1, Binary = 2 };

/// Throws Refusal and NetworkError. After the latter, IsAlive tells whether the connection can still be used.
class FtpConnection {
public:
    /// Connects and logs in: without a user, anonymously.
    FtpConnection(const std::string& host, int port, const std::string& user, const std::string& password,
                  Duration timeout);

    /// Says goodbye, without waiting for an answer.
    ~FtpConnection();

    bool IsAlive() const { return alive_; }

    /// Sends a command that the server must carry out at once. Returns the last line of its reply.
    std::string Ask(std::string_view verb, std::string_view argument = {});

    std::string CurrentDirectory();
    void Rename(std::string_view from, std::string_view to);

    /// The entries of the current directory, in the server's order.
    std::vector<FtpEntry> List(LocalTime now);

    /// Whole files. They return only when the server has confirmed the transfer.
    void Download(std::string_view name, FtpType type, const ByteSink& sink);
    void Upload(const File& file, std::string_view name, FtpType type);

    // A transfer step by step: a beginning, reads or writes, and then one of the two ends.

    void BeginDownload(std::string_view name, FtpType type) { BeginTransfer("RETR", name, type); }
    void BeginUpload(std::string_view name, FtpType type) { BeginTransfer("STOR", name, type); }

    /// Appends to `block` until that has `size` bytes or the data ends. After a failure, a second call goes on.
    void Read(std::string& block, size_t size);

    /// Takes what was written off `bytes`. After a failure, a second call goes on.
    void Write(std::string_view& bytes);

    /// Throws unless the server confirms that all was transferred.
    void FinishTransfer();

    /// Does nothing when no transfer is under way.
    void AbortTransfer() noexcept;

private:
    void LogIn(const std::string& user, const std::string& password);
    void LearnFeatures();
    void SetType(FtpType type);
    int PassivePort();
    void BeginTransfer(std::string_view verb, std::string_view argument, FtpType type);
    /// Runs the reads or writes of a transfer that has begun, and ends it either way.
    void RunTransfer(const std::function<void()>& transfer);
    void UseData(const std::function<void(Connection&)>& step);
    std::vector<std::string> ListingLines(std::string_view verb);
    /// Sends `command` and reads one reply.
    Reply Exchange(std::string_view command);
    Reply NextReply() { return Exchange(""); }
    /// Skips a reply that only says that work has begun. Throws unless the code is in the hundred of `expected`.
    Reply Expect(int expected, Reply reply);

    Duration timeout_;
    Connection control_;
    std::unique_ptr<Connection> data_;
    bool alive_ = true;
    bool dataSilent_ = false;
    bool hasMlsd_ = false;
    /// Nothing when it is not known what the server has.
    std::optional<bool> ascii_;
};

} // namespace kalvero
