// Mail, FTP and database servers, each on a loopback port and in a temporary folder of its own.

#include "support/real_servers.h"

#include "platform/os/paths.h"
#include "platform/os/text.h"
#include "support/programs.h"

#include <fmt/format.h>

#include <csignal>
#include <grp.h>
#include <pwd.h>
#include <unistd.h>

namespace kalvero {
namespace {

constexpr std::string_view kDovecotConfig = R"(
base_dir = {folder}/run
state_dir = {folder}/state
log_path = {folder}/log
login_log_format_elements = %u %c
protocols = pop3
listen = 127.0.0.1
default_internal_user = {user}
default_internal_group = {group}
default_login_user = {user}
first_valid_uid = 1
mail_location = maildir:{folder}/mail
mail_fsync = never
disable_plaintext_auth = no
auth_failure_delay = 0
{ssl}
passdb {{
  driver = static
  args = password={password}
}}
userdb {{
  driver = static
  args = uid={user} gid={group} home={folder}
}}
service anvil {{
  chroot =
  unix_listener anvil-auth-penalty {{
    mode = 0
  }}
}}
service pop3-login {{
  chroot =
  inet_listener pop3 {{
    port = {port}
  }}
  inet_listener pop3s {{
    port = 0
  }}
}}
)";

constexpr std::string_view kVsftpdConfig = R"(listen=YES
listen_address=127.0.0.1
listen_port={}
run_as_launching_user=YES
seccomp_sandbox=NO
anon_root={}
write_enable=YES
anon_upload_enable=YES
anon_mkdir_write_enable=YES
anon_other_write_enable=YES
anon_umask=022
ascii_download_enable=YES
ascii_upload_enable=YES
delay_failed_login=0
)";

bool IsRoot()
{
    return getuid() == 0;
}

} // namespace

RealServer::RealServer() : folder_(MakeTemporaryFolder()) {}

RealServer::~RealServer()
{
    if (process_ && !process_->ExitCode()) {
        // It leads a process group of its own, with all of its helpers.
        kill(-process_->Id(), SIGKILL);
        AwaitExit(*process_);
    }
    EXPECT_TRUE(Eventually([this] {
        std::error_code error;
        fs::remove_all(folder_, error);
        return !error;
    }));
}

void RealServer::MakeCertificate() const
{
    const Command makeCertificate{"openssl", Split("req -x509 -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes "
                                                   "-keyout key.pem -out certificate.pem -subj /CN=localhost "
                                                   "-addext subjectAltName=DNS:localhost",
                                                   ' ')};
    EXPECT_EQ(RunToEnd(makeCertificate, folder_, folder_).exitCode, 0);
}

void RealServer::Start(const Lines& command)
{
    // The signal ends a server whose test has crashed.
    Command start{"/bin/sh", {"-c", R"(exec setpriv --pdeathsig TERM "$@" >output 2>&1)", "sh"}};
    if (IsRoot()) {
        GiveToNobody(folder_);
        const auto nobody = std::to_string(kNobody);
        start.arguments.insert(start.arguments.end(), {"--reuid", nobody, "--regid", nobody, "--clear-groups"});
    }
    start.arguments.insert(start.arguments.end(), command.begin(), command.end());
    process_.emplace(start, folder_);
    if (!Eventually([this] { return process_->ExitCode() || AcceptsConnections(Port()); }) || process_->ExitCode())
        throw std::runtime_error(command.front() + " did not start: " + ReadFile(folder_ / "output"));
}

void RealServer::StartScript(const std::string& script, const Lines& arguments)
{
    // A copy, as the server's user may not be able to read the checkout.
    WriteFile(folder_ / script, ReadFile(SourceDirectory() / "tests/support" / script));
    Lines command = {"/usr/bin/python3", script, std::to_string(Port()), kPassword};
    command.insert(command.end(), arguments.begin(), arguments.end());
    Start(command);
}

Dovecot::Dovecot(Stls stls)
{
    std::string ssl = "ssl = no";
    if (stls == Stls::Offered) {
        MakeCertificate();
        ssl = fmt::format("ssl_cert = <{}\nssl_key = <{}/key.pem", Certificate().string(), folder_.string());
    }
    for (const auto* name : {"cur", "new", "tmp"})
        fs::create_directories(folder_ / "mail" / name);

    using fmt::arg;
    WriteFile(folder_ / "dovecot.conf",
              fmt::format(kDovecotConfig, arg("folder", folder_.string()), arg("port", Port()), arg("ssl", ssl),
                          arg("password", kPassword), arg("user", getpwuid(IsRoot() ? kNobody : getuid())->pw_name),
                          arg("group", getgrgid(IsRoot() ? kNobody : getgid())->gr_name)));
    Start({"/usr/sbin/dovecot", "-F", "-c", folder_ / "dovecot.conf"});
}

void Dovecot::Deliver(std::string_view message)
{
    // Dovecot orders new mail by the time that its name begins with.
    const auto name = fmt::format("{}.test", 1'700'000'000 + ++delivered_);
    WriteFile(folder_ / "mail/tmp" / name, message);
    fs::rename(folder_ / "mail/tmp" / name, folder_ / "mail/new" / name);
}

size_t Dovecot::Count() const
{
    return ListNames(folder_ / "mail/new").size() + ListNames(folder_ / "mail/cur").size();
}

Lines Dovecot::Messages() const
{
    Lines messages;
    for (const auto* folder : {"mail/new", "mail/cur"}) {
        for (const auto& name : ListNames(folder_ / folder)) {
            if (auto message = TryReadFile(folder_ / folder / name))
                messages.push_back(std::move(*message));
        }
    }
    return messages;
}

Lines Dovecot::Logins() const
{
    Lines logins;
    for (const auto& line : SplitLines(ReadFile(folder_ / "log"))) {
        if (const auto halves = SplitAtFirst(line, "Login: "))
            logins.push_back(halves->after);
    }
    return logins;
}

SmtpServer::SmtpServer(const Lines& offers)
{
    MakeCertificate();
    StartScript("smtp_server.py", offers);
}

std::vector<ReceivedMail> SmtpServer::Received() const
{
    std::vector<ReceivedMail> mails;
    for (size_t number = 1; Exists(folder_ / "mail" / std::to_string(number)); ++number) {
        const auto text = [&](const fs::path& name) {
            return ReadFile(folder_ / "mail" / std::to_string(number) / name);
        };
        const auto lines = [&](const char* name) { return SplitLines(text(name)); };
        Attachments files;
        for (const auto& name : lines("names"))
            files.emplace_back(name, text(fmt::format("file{}", files.size())));
        mails.push_back({text("login"), lines("envelope"), text("raw"), lines("fields"), lines("defects"),
                         lines("from"), lines("to"), text("subject"), text("text"), files});
    }
    return mails;
}

Lines TdsServer::Login() const
{
    return SplitLines(TryReadFile(folder_ / "login").value_or(""));
}

std::vector<SentStatement> TdsServer::Received() const
{
    std::vector<SentStatement> statements;
    const auto file = [&](size_t number, const std::string& name) {
        return TryReadFile(folder_ / "requests" / std::to_string(number) / name);
    };
    while (const auto sql = file(statements.size() + 1, "sql")) {
        auto& values = statements.emplace_back(*sql).values;
        while (const auto value = file(statements.size(), std::to_string(values.size())))
            values.push_back(*value);
    }
    return statements;
}

Lines TdsServer::Texts() const
{
    Lines texts;
    for (const auto& statement : Received())
        texts.push_back(statement.sql);
    return texts;
}

std::string TsqlErrors(Lines statements)
{
    // sqlfluff 1.4 takes every SET for one with ON or OFF.
    std::erase(statements, "SET DATEFORMAT ymd");
    const auto folder = MakeTemporaryFolder();
    WriteFile(folder / "sent.sql", fmt::format("{};\n", fmt::join(statements, ";\n")));
    // Without that setting it would pass over a long file.
    WriteFile(folder / ".sqlfluff", "[sqlfluff]\ndialect = tsql\ntemplater = raw\nlarge_file_skip_byte_limit = 0\n");
    const auto [exitCode, output, errors] = RunToEnd({"sqlfluff", {"parse", "sent.sql"}}, folder, folder);
    fs::remove_all(folder);
    const auto violations = SplitAtFirst(output, "==== parsing violations");
    return exitCode == 0 ? "" : "sqlfluff failed: " + (violations ? violations->after : errors);
}

FtpServer::FtpServer(FtpKind kind) : kind_(kind)
{
    fs::create_directory(Home());
    if (kind == FtpKind::Vsftpd) {
        WriteFile(folder_ / "vsftpd.conf", fmt::format(kVsftpdConfig, Port(), Home().string()));
        Start({"/usr/sbin/vsftpd", folder_ / "vsftpd.conf"});
    } else {
        Start({"/usr/bin/python3", "-m", "pyftpdlib", "--interface", "127.0.0.1", "--port", std::to_string(Port()),
               "--write", "--directory", Home(), "--username", kUser, "--password", kPassword});
    }
}

void FtpServer::Put(const fs::path& name, std::string_view bytes) const
{
    WriteFile(Home() / name, bytes);
    if (IsRoot())
        GiveToNobody(Home());
}

void PrintTo(FtpKind kind, std::ostream* out)
{
    *out << (kind == FtpKind::Vsftpd ? "vsftpd" : "pyftpdlib");
}

} // namespace kalvero
