// Mail, FTP and database servers, each on a loopback port and in a temporary folder of its own.
#pragma once

#include "platform/os/process.h"
#include "support/site_fixture.h"
#include "support/sockets.h"

namespace kalvero {

inline constexpr const char* kPassword = "s3cret-word";

class RealServer {
public:
    int Port() const { return port_.Port(); }

    /// Of a server that offers TLS: its own, made out to "localhost".
    fs::path Certificate() const { return folder_ / "certificate.pem"; }

protected:
    RealServer();
    ~RealServer();

    /// With key.pem beside it.
    void MakeCertificate() const;

    /// Returns when the server takes connections. Root starts it as an ordinary user.
    void Start(const Lines& command);

    /// The same for a script of this folder, which gets the port, kPassword and the `arguments`.
    void StartScript(const std::string& script, const Lines& arguments = {});

    const fs::path folder_;

private:
    Socket port_;
    std::optional<Process> process_;
};

/// Any login with kPassword opens its one mailbox.
class Dovecot : public RealServer {
public:
    enum class Stls { NotOffered, Offered };

    explicit Dovecot(Stls stls = Stls::NotOffered);

    void Deliver(std::string_view message);
    size_t Count() const;

    /// The messages that are left, as delivered.
    Lines Messages() const;

    /// One line for each login so far: the user, and "TLS" or "secured".
    Lines Logins() const;

private:
    int delivered_ = 0;
};

/// Names and contents.
using Attachments = std::vector<std::pair<std::string, std::string>>;

/// A mail as Python's parser reads it.
struct ReceivedMail {
    /// Followed by " TLS" on an encrypted connection.
    std::string login;
    /// The sender, then the recipients.
    Lines envelope;
    std::string raw;
    /// The names of its header fields.
    Lines fields;
    Lines defects;
    /// Each is "name|address".
    Lines from;
    Lines to;
    std::string subject;
    std::string text;
    Attachments files;
};

/// aiosmtpd, as smtp_server.py sets it up. Any login with kPassword works, and none is demanded.
class SmtpServer : public RealServer {
public:
    /// Of "PLAIN", "LOGIN" and "TLS".
    explicit SmtpServer(const Lines& offers = {"PLAIN", "LOGIN"});

    std::vector<ReceivedMail> Received() const;
};

/// A statement as it travels to SQL Server.
struct SentStatement {
    std::string sql;
    /// Each is "NULL", or "text:", "binary:", "number:" or "date:" and the content.
    Lines values;
};

/// Stands where a SQL Server would, as tds_server.py says. Any login with kPassword works.
class TdsServer : public RealServer {
public:
    TdsServer() { StartScript("tds_server.py"); }

    /// Of the last login: "host=", "user=", "password=" and "database=", each with its value.
    Lines Login() const;

    std::vector<SentStatement> Received() const;

    /// The same without the values.
    Lines Texts() const;
};

/// What sqlfluff cannot read as T-SQL in the `statements`. Empty when it can read all.
std::string TsqlErrors(Lines statements);

/// vsftpd has no MLSD, and its home directory is not "/". pyftpdlib has both.
enum class FtpKind { Vsftpd, Pyftpdlib };

class FtpServer : public RealServer {
public:
    explicit FtpServer(FtpKind kind);

    std::string Address() const { return "127.0.0.1:" + std::to_string(Port()); }
    static constexpr const char* kUser = "ftp";

    /// Where the home directory is on this machine, and what the server calls it, with a final slash.
    fs::path Home() const { return folder_ / "home" / ""; }
    std::string RemoteHome() const { return kind_ == FtpKind::Vsftpd ? Home().string() : "/"; }

    /// `name` is relative to the home directory.
    void Put(const fs::path& name, std::string_view bytes) const;

private:
    FtpKind kind_;
};

/// Runs each test against both FTP servers, with INSTANTIATE_TEST_SUITE_P(Real, Suite, kBothFtpServers).
class FtpServerTest : public SiteTest, public testing::WithParamInterface<FtpKind> {
protected:
    FtpServer server{GetParam()};
};

inline const auto kBothFtpServers = testing::Values(FtpKind::Vsftpd, FtpKind::Pyftpdlib);

void PrintTo(FtpKind kind, std::ostream* out);

} // namespace kalvero
