// Times the service against common tools that do the same work, on the same data and the same servers, and prints one
// Markdown row for each measure: measure, Kalvero, the other, ratio, bound, holds.
//
// Kalvero is the real Kalvero.exe in a site of its own, configured as tests/system does, except for the 1,000 passes,
// which call the jobs that the executable's loops run: the service pauses five minutes between passes.
//
// Runs: KALVERO_BENCH_RUNS (5), three times as many for the comparisons with another tool; the median counts.
// KALVERO_BENCH_WRAP runs the service under a command, such as "perf record -g -o /tmp/perf.data" or "strace -f -tt -o
// /tmp/trace"; the memory measures then see that command.

#include "app/service_wiring.h"
#include "config/reader.h"
#include "platform/os/paths.h"
#include "platform/os/site.h"
#include "platform/os/text.h"
#include "support/mails.h"
#include "support/programs.h"
#include "support/real_servers.h"

#include <fmt/core.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <thread>
#include <unistd.h>

namespace kalvero {
namespace {

using Steady = std::chrono::steady_clock;

/// The service's mail loop waits so long before its first pass.
constexpr auto kFirstWait = 1s;

double SecondsSince(Steady::time_point start)
{
    return std::chrono::duration<double>(Steady::now() - start).count();
}

int Runs()
{
    const char* runs = std::getenv("KALVERO_BENCH_RUNS");
    return runs ? std::max(1, std::atoi(runs)) : 5;
}

/// The comparisons take a second or less a run, and spread most on a busy machine: they have three times as many.
int ComparisonRuns()
{
    return 3 * Runs();
}

/// The median, and the spread around it as min-max.
struct Sample {
    std::vector<double> values;

    double Median() const
    {
        auto sorted = values;
        std::ranges::sort(sorted);
        const auto middle = sorted.size() / 2;
        return sorted.size() % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
    }
    double Min() const { return std::ranges::min(values); }
    double Max() const { return std::ranges::max(values); }
};

/// "2.31 s (2.20-2.60)": the median, then the lowest and highest of the runs.
std::string Shown(const Sample& sample, std::string_view unit, int digits = 3)
{
    if (sample.values.size() == 1)
        return fmt::format("{:.{}f} {}", sample.Median(), digits, unit);
    return fmt::format("{:.{}f} {} ({:.{}f}-{:.{}f})", sample.Median(), digits, unit, sample.Min(), digits,
                       sample.Max(), digits);
}

void Row(std::string_view measure, std::string_view kalvero, std::string_view other, std::string_view ratio,
         std::string_view bound, bool holds)
{
    fmt::print("| {} | {} | {} | {} | {} | {} |\n", measure, kalvero, other, ratio, bound, holds ? "yes" : "no");
    std::fflush(stdout);
}

/// The whole of a file of /proc, whose size shows as 0.
std::string ProcFile(const std::string& path)
{
    std::ifstream file(path);
    return {std::istreambuf_iterator<char>(file), {}};
}

/// A field of /proc/PID/status, in kB.
long StatusKb(pid_t process, std::string_view field)
{
    for (const auto& line : SplitLines(ProcFile(fmt::format("/proc/{}/status", process)))) {
        if (line.starts_with(field) && line.size() > field.size() && line[field.size()] == ':')
            return std::stol(line.substr(field.size() + 1));
    }
    throw std::runtime_error(fmt::format("no {} in /proc/{}/status", field, process));
}

/// Time on a processor so far, of all its threads, in seconds: to the nanosecond, where the ticks of /proc/PID/stat
/// would count only in hundredths.
double CpuSeconds(pid_t process)
{
    double nanoseconds = 0;
    const auto tasks = fs::path(fmt::format("/proc/{}/task", process));
    for (const auto& task : ListNames(tasks))
        nanoseconds += std::stod(Split(ProcFile(tasks / task / "schedstat"), ' ').at(0));
    return nanoseconds / 1e9;
}

size_t OpenDescriptors(pid_t process)
{
    return ListNames(fmt::format("/proc/{}/fd", process)).size();
}

/// A site made by kalvero-site, with its service installed.
class Site : public SiteTest {
public:
    explicit Site(const std::string& config, const std::string& ini)
    {
        const auto made = RunToEnd({BuildDirectory() / "kalvero-site", {"new", root}}, temp, temp);
        if (made.exitCode != 0)
            throw std::runtime_error("kalvero-site failed: " + made.errors);
        Write(kConfigFile, config);
        Write(kIniFile, ini + "[Database]\nHost = embedded\nBaza = DATA/erp.db\n");
        if (Kalvero({"/Service", "Install"}).exitCode != 0)
            throw std::runtime_error("the service would not install");
    }

    void TestBody() override {}

    const fs::path& Root() const { return root; }
    const fs::path& Temp() const { return temp; }

    Outcome Kalvero(const Lines& arguments) const { return RunToEnd({root / kExecutable, arguments}, root, temp); }

    struct Pass {
        /// From the first pass, which the service starts a second after its own start, to `done`.
        double seconds;
        /// Peak resident memory, in MB.
        double peakMb;
    };

    /// Runs the service until `done`, which is looked at every few milliseconds.
    Pass RunUntil(const std::function<bool()>& done) const
    {
        const auto start = Steady::now();
        Command command{root / kExecutable, {"/Service", "Run"}};
        if (const char* wrap = std::getenv("KALVERO_BENCH_WRAP")) {
            auto words = Split(wrap, ' ');
            command.arguments.insert(command.arguments.begin(), command.program);
            command.arguments.insert(command.arguments.begin(), words.begin() + 1, words.end());
            command.program = words.front();
        }
        Process service(command, temp);
        while (!done()) {
            if (service.ExitCode())
                throw std::runtime_error("the service ended early: " + ReadFile(root / kServiceLog));
            if (SecondsSince(start) > 600)
                throw std::runtime_error("the service did not finish in 10 minutes");
            std::this_thread::sleep_for(2ms);
        }
        const auto seconds = SecondsSince(start) - std::chrono::duration<double>(kFirstWait).count();
        if (service.ExitCode())
            throw std::runtime_error("the service ended early: " + ReadFile(root / kServiceLog));
        const auto peakMb = static_cast<double>(StatusKb(service.Id(), "VmHWM")) / 1024;
        kill(service.Id(), SIGTERM);
        AwaitExit(service);
        return {seconds, peakMb};
    }
};

std::string MailIni(const Dovecot& mailbox, const std::string& more = "")
{
    return fmt::format("[Mail]\nPop3Port = {}\nTls = off\n{}", mailbox.Port(), more);
}

std::string MailConfig(const std::string& more = "")
{
    return fmt::format("[Param]\nMail = docs@localhost\nPass = {}\n{}", kPassword, more);
}

/// A document of about 2 KB that passes the service's check of XML.
std::string Document(size_t number)
{
    return fmt::format("<DOKUMENT>\n{}<NUMER>{}</NUMER>\n</DOKUMENT>\n",
                       Repeated("  <POZYCJA INDEKS=\"A-100\" ILOSC=\"12\" CENA=\"3.50\"/>\n", 38), number);
}

enum class MailKind { Distinct, SameName, Spam };

std::string MailOf(MailKind kind, size_t number)
{
    switch (kind) {
    case MailKind::Distinct:
        return MailWith(fmt::format("order{:05}.xml", number), Document(number));
    case MailKind::SameName:
        return MailWith("Order.xml", Document(number));
    case MailKind::Spam:
        return Mail(fmt::format("\r\nHello, this is offer {} for you.\r\n", number));
    }
    return {};
}

void Deliver(Dovecot& mailbox, MailKind kind, size_t count)
{
    for (size_t number = 1; number <= count; ++number)
        mailbox.Deliver(MailOf(kind, number));
}

/// Seconds for the service to empty the mailbox of `count` mails of the `kind`.
double KalveroMail(Dovecot& mailbox, MailKind kind, size_t count)
{
    Deliver(mailbox, kind, count);
    const Site site(MailConfig(), MailIni(mailbox));
    const auto pass = site.RunUntil([&] { return mailbox.Count() == 0; });
    if (kind != MailKind::Spam && ListNames(site.Root()).size() < count)
        throw std::runtime_error("the service did not save every document");
    return pass.seconds;
}

/// Seconds for mpop to fetch the mailbox into a maildir, deleting what it fetched.
double MpopMail(Dovecot& mailbox, size_t count)
{
    Deliver(mailbox, MailKind::Distinct, count);
    const auto folder = MakeTemporaryFolder();
    for (const auto* name : {"cur", "new", "tmp"})
        fs::create_directories(folder / "maildir" / name);
    WriteFile(folder / "mpoprc",
              fmt::format("account default\nhost 127.0.0.1\nport {}\ntls off\nauth user\nuser docs@localhost\n"
                          "password {}\ndelivery maildir {}\nkeep off\nuidls_file {}\n",
                          mailbox.Port(), kPassword, (folder / "maildir").string(), (folder / "uidls").string()));
    fs::permissions(folder / "mpoprc", fs::perms::owner_read | fs::perms::owner_write);
    const auto start = Steady::now();
    const auto outcome = RunToEnd({"mpop", {"--quiet", "-C", folder / "mpoprc"}}, folder, folder);
    const auto seconds = SecondsSince(start);
    const auto fetched = ListNames(folder / "maildir/new").size();
    fs::remove_all(folder);
    if (outcome.exitCode != 0 || mailbox.Count() != 0 || fetched != count)
        throw std::runtime_error("mpop failed: " + outcome.errors);
    return seconds;
}

void PutDocuments(const FtpServer& ftp, size_t count)
{
    for (size_t number = 1; number <= count; ++number)
        WriteFile(ftp.Home() / "in" / fmt::format("stock{:05}.xml", number), Document(number));
    if (getuid() == 0)
        GiveToNobody(ftp.Home());
}

std::string FtpConfig(const FtpServer& ftp)
{
    return fmt::format("[Param]\nFtpServer = {}\nFtpUser = {}\nFtpPass = {}\nFtpDir = in\n", ftp.Address(),
                       FtpServer::kUser, kPassword);
}

double KalveroFtp(const FtpServer& ftp, size_t count)
{
    PutDocuments(ftp, count);
    const Site site(FtpConfig(ftp), "");
    const auto pass = site.RunUntil([&] { return fs::is_empty(ftp.Home() / "in"); });
    if (ListNames(site.Root()).size() < count)
        throw std::runtime_error("the service did not save every file");
    return pass.seconds;
}

double LftpFtp(const FtpServer& ftp, size_t count)
{
    PutDocuments(ftp, count);
    const auto folder = MakeTemporaryFolder();
    const auto start = Steady::now();
    const auto outcome =
        RunToEnd({"lftp",
                  {"-u", fmt::format("{},{}", FtpServer::kUser, kPassword), "-p", std::to_string(ftp.Port()), "-e",
                   "set cmd:fail-exit yes; mirror --Remove-source-files in files; quit", "127.0.0.1"}},
                 folder, folder);
    const auto seconds = SecondsSince(start);
    const auto fetched = ListNames(folder / "files").size();
    fs::remove_all(folder);
    if (outcome.exitCode != 0 || fetched != count || !ListNames(ftp.Home() / "in").empty())
        throw std::runtime_error("lftp failed: " + outcome.errors);
    return seconds;
}

void CompareTimes(std::string_view measure, const Sample& kalvero, const Sample& other)
{
    const auto ratio = kalvero.Median() / other.Median();
    Row(measure, Shown(kalvero, "s"), Shown(other, "s"), fmt::format("{:.2f}", ratio), "≤ 1.0", ratio <= 1.0);
}

void MailAgainstMpop(Dovecot& mailbox, std::map<MailKind, Sample>& thousands)
{
    Sample kalvero, mpop;
    for (int run = 0; run < ComparisonRuns(); ++run) {
        kalvero.values.push_back(KalveroMail(mailbox, MailKind::Distinct, 1000));
        mpop.values.push_back(MpopMail(mailbox, 1000));
    }
    thousands[MailKind::Distinct] = kalvero;
    CompareTimes("1,000 mails with a 2 KB XML file, to an empty mailbox (mpop)", kalvero, mpop);
}

void FtpAgainstLftp()
{
    const FtpServer ftp(FtpKind::Vsftpd);
    Sample kalvero, lftp;
    for (int run = 0; run < ComparisonRuns(); ++run) {
        kalvero.values.push_back(KalveroFtp(ftp, 500));
        lftp.values.push_back(LftpFtp(ftp, 500));
    }
    CompareTimes("500 FTP files fetched and deleted (lftp mirror --Remove-source-files)", kalvero, lftp);
}

/// 1,000 mails against 100, with the other tool's column holding the time of 100.
void Scaling(Dovecot& mailbox, std::map<MailKind, Sample>& thousands)
{
    const std::vector<std::pair<MailKind, const char*>> kinds = {
        {MailKind::Distinct, "distinct names"}, {MailKind::SameName, "one name for all"}, {MailKind::Spam, "all spam"}};
    for (const auto& [kind, label] : kinds) {
        Sample hundred;
        auto& thousand = thousands[kind];
        for (int run = 0; run < Runs(); ++run) {
            hundred.values.push_back(KalveroMail(mailbox, kind, 100));
            if (thousand.values.size() < static_cast<size_t>(Runs()))
                thousand.values.push_back(KalveroMail(mailbox, kind, 1000));
        }
        const auto ratio = thousand.Median() / hundred.Median();
        Row(fmt::format("Ten times the mails, {}: 1,000 (Kalvero) against 100 (other column)", label),
            Shown(thousand, "s"), Shown(hundred, "s"), fmt::format("{:.2f}", ratio), "≤ 12", ratio <= 12);
    }
}

/// Counts what it received.
class CountingSmtpServer : public SmtpServer {
public:
    size_t Count() const { return Exists(folder_ / "mail") ? ListNames(folder_ / "mail").size() : 0; }
};

void BigAttachment(Dovecot& mailbox)
{
    constexpr size_t kSize = 100 * 1024 * 1024;
    const auto content = Noise(kSize);
    const CountingSmtpServer smtp;
    const auto smtpIni = fmt::format("SmtpPort = {}\n", smtp.Port());

    // Received from the main mailbox, and another sent from the document directory, in the same run.
    mailbox.Deliver(MailWith("big.xml", content));
    const Site receiver(MailConfig("Dir = OUT/\n[Host]\nHost = Shop;shop;shop@localhost\n"), MailIni(mailbox, smtpIni));
    WriteFile(receiver.Root() / "OUT/outgoing.xml", content);
    const auto received = receiver.RunUntil(
        [&] { return mailbox.Count() == 0 && smtp.Count() == 1 && Exists(receiver.Root() / "big.xml"); });
    if (ReadFile(receiver.Root() / "big.xml") != content)
        throw std::runtime_error("the big attachment did not arrive whole");

    // Re-sent by a rule of a rule mailbox.
    mailbox.Deliver(MailWith("big.xml", content));
    const Site resender("[Mail]\nMail = localhost;rules;" + std::string(kPassword) +
                            ";Forward\n[Rule]\nForward = SEND;sales@localhost\n",
                        MailIni(mailbox, smtpIni + "Sender = robot@localhost\nPassword = " + kPassword + "\n"));
    const auto resent = resender.RunUntil([&] { return mailbox.Count() == 0 && smtp.Count() == 2; });

    for (const auto& [label, pass] : {std::pair{"received and sent", received}, std::pair{"re-sent by a rule", resent}})
        Row(fmt::format("A 100 MB attachment {}: peak resident memory", label), fmt::format("{:.1f} MB", pass.peakMb),
            "—", "—", "≤ 80 MB", pass.peakMb <= 80);
}

/// The real executable with an empty mailbox and FTP directory, over wall time after its first passes.
void Idle(const Dovecot& mailbox, const FtpServer& ftp)
{
    constexpr auto kWarmUp = 8s;
    constexpr double kMeasured = 30;
    const Site site(MailConfig(FtpConfig(ftp).substr(std::string_view("[Param]\n").size()) +
                               "Dir = OUT/\n[Host]\nHost = Shop;shop;shop@localhost\n"),
                    MailIni(mailbox));
    fs::create_directory(site.Root() / "OUT");
    Process service({site.Root() / kExecutable, {"/Service", "Run"}}, site.Temp());
    std::this_thread::sleep_for(kWarmUp);
    const auto cpuBefore = CpuSeconds(service.Id());
    const auto start = Steady::now();
    std::this_thread::sleep_for(std::chrono::duration<double>(kMeasured));
    const auto share = (CpuSeconds(service.Id()) - cpuBefore) / SecondsSince(start) * 100;
    const auto residentMb = static_cast<double>(StatusKb(service.Id(), "VmRSS")) / 1024;
    kill(service.Id(), SIGTERM);
    AwaitExit(service);
    Row("Idle service: resident memory", fmt::format("{:.1f} MB", residentMb), "—", "—", "≤ 35 MB", residentMb <= 35);
    Row(fmt::format("Idle service: share of a core over {:.0f} s", kMeasured), fmt::format("{:.3f} %", share), "—", "—",
        "≤ 0.1 %", share <= 0.1);
}

/// The jobs that the executable's loops run, a thousand passes each, against the empty servers.
void Passes(const Dovecot& mailbox, const FtpServer& ftp)
{
    constexpr int kPasses = 1000;
    constexpr int kSettled = 50;
    const Site site(MailConfig(FtpConfig(ftp).substr(std::string_view("[Param]\n").size()) +
                               "Dir = OUT/\n[Host]\nHost = Shop;shop;shop@localhost\n"),
                    MailIni(mailbox));
    fs::create_directory(site.Root() / "OUT");
    SetSrvPatch(site.Root());
    const auto config = GetKonfigObj(site.Root());
    PublicVariables publics;
    SystemClock clock;
    const auto jobs = BuiltInJobs(config, site.Root(), publics, clock);

    const auto loginsBefore = mailbox.Logins().size();
    long residentBefore = 0;
    size_t descriptorsBefore = 0;
    for (int pass = 1; pass <= kPasses; ++pass) {
        jobs.CheckMail();
        jobs.SendForward(config.aMailInfo, {});
        jobs.MoveFiles(false, config.aMailInfo);
        if (pass == kSettled) {
            residentBefore = StatusKb(getpid(), "VmRSS");
            descriptorsBefore = OpenDescriptors(getpid());
        }
    }
    const auto growthKb = StatusKb(getpid(), "VmRSS") - residentBefore;
    if (mailbox.Logins().size() - loginsBefore < kPasses)
        throw std::runtime_error("the passes did not log in to the mailbox");
    const auto descriptors = static_cast<long>(OpenDescriptors(getpid())) - static_cast<long>(descriptorsBefore);
    // The allocator keeps a little more now and then; a leak of a pass would show as 950 times its size.
    constexpr long kNoiseKb = 256;
    Row(fmt::format("{} passes (mail, FTP, outgoing, moves; library): growth of resident memory after pass {}", kPasses,
                    kSettled),
        fmt::format("{} kB", growthKb), "—", "—", fmt::format("none (≤ {} kB)", kNoiseKb), growthKb <= kNoiseKb);
    Row(fmt::format("{} passes: growth of open descriptors after pass {}", kPasses, kSettled),
        fmt::format("{}", descriptors), "—", "—", "none", descriptors <= 0);
}

int Main(const std::string& only)
{
    const auto wanted = [&](std::string_view name) { return only.empty() || only == name; };
    Dovecot mailbox;
    std::map<MailKind, Sample> thousands;
    if (wanted("mail"))
        MailAgainstMpop(mailbox, thousands);
    if (wanted("ftp"))
        FtpAgainstLftp();
    if (wanted("big"))
        BigAttachment(mailbox);
    if (wanted("scaling"))
        Scaling(mailbox, thousands);
    if (wanted("idle") || wanted("passes")) {
        const FtpServer ftp(FtpKind::Vsftpd);
        fs::create_directories(ftp.Home() / "in");
        if (getuid() == 0)
            GiveToNobody(ftp.Home());
        if (wanted("idle"))
            Idle(mailbox, ftp);
        if (wanted("passes"))
            Passes(mailbox, ftp);
    }
    return EXIT_SUCCESS;
}

} // namespace
} // namespace kalvero

/// With an argument (mail, ftp, big, scaling, idle, passes), only that measure.
int main(int argc, char** argv)
{
    try {
        return kalvero::Main(argc > 1 ? argv[1] : "");
    } catch (const std::exception& error) {
        fmt::print(stderr, "kalvero-bench-service: {}\n", error.what());
        return EXIT_FAILURE;
    }
}
