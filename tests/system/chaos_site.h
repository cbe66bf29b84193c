// A site whose documents are counted wherever they may be, for tests that interrupt the real Kalvero.exe.
#pragma once

#include "platform/db/open_database.h"
#include "platform/os/paths.h"
#include "platform/os/text.h"
#include "real_site.h"
#include "support/mails.h"
#include "support/real_servers.h"
#include "support/zips.h"

#include <fmt/ranges.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <set>
#include <thread>

namespace kalvero {

using namespace std::chrono_literals;

/// The value of a whole-number environment variable, or `fallback`.
inline int Setting(const char* variable, int fallback)
{
    const char* value = std::getenv(variable);
    return value && *value ? static_cast<int>(std::strtol(value, nullptr, 10)) : fallback;
}

/// What became of the documents so far.
struct Census {
    /// Whole copies, by document: in the site, the database and the mail that servers took.
    std::map<std::string, int> copies;
    /// Documents that are still where they came from.
    std::set<std::string> waiting;
    /// Visible files that hold a piece of a document, and database faults.
    Lines faults;
    /// Staging folders, which only a running pass may hold.
    Lines staging;
};

/// The jobs of one configuration, and where their documents come from and go to.
struct Scenario {
    std::string name;
    /// Adds the documents of a round to their sources, and may rewrite the configuration.
    std::function<void(int round)> feed;
    /// Adds to the census what servers and the database hold.
    std::function<void(Census&)> look;
    /// When does the work of a pass begin and end, after the start, as far as a kill is worth it.
    std::chrono::milliseconds from;
    std::chrono::milliseconds to;
    /// Whether the test takes the documents out of the site after each round, as an importer would: a file
    /// fetched again then comes back as a duplicate, in place of being skipped for its taken name.
    bool consumes = false;
    /// Sets the configuration with which the work is finished.
    std::function<void()> settle = [] {};
};

/// The tally of a run.
struct Tally {
    int rounds = 0;
    int documents = 0;
    int duplicates = 0;
    int losses = 0;
    int faults = 0;
    /// Rounds that left a staging folder: they were cut off in the middle of a write.
    int leftStaging = 0;
    /// Rounds whose logs tell of the failure that was made.
    int reported = 0;
    double seconds = 0;
};

class ChaosSite : public RealSite {
protected:
    static constexpr std::string_view kMark = "<DOKUMENT id=\"";

    /// A plain site, without the sample's actions.
    void SetUp() override { ASSERT_EQ(SiteTool({"new", root}).exitCode, 0); }

    /// Large enough that writing it takes a while.
    const std::string& Document(const std::string& id, size_t lines = 20'000)
    {
        auto& content = documents_[id];
        if (content.empty())
            content = fmt::format("{}{}\">\n{}</DOKUMENT>\n", kMark, id, Repeated(id + " 0123456789abcdef\n", lines));
        return content;
    }

    /// A mail whose one attachment is the document `id`, which its header names.
    std::string MailOf(const std::string& id, size_t lines = 20'000)
    {
        return "X-Document: " + id + "\r\n" + MailWith(id + ".xml", Document(id, lines));
    }

    void Waiting(const Lines& messages, Census& census) const
    {
        for (const auto& message : messages) {
            if (const auto header = SplitAtFirst(message, "X-Document: "))
                census.waiting.insert(header->after.substr(0, header->after.find('\r')));
        }
    }

    /// The document of which `content` is the beginning, if it is any.
    static std::optional<std::string> DocumentIn(const std::string& content)
    {
        if (!content.starts_with(kMark))
            return std::nullopt;
        return content.substr(kMark.size(), content.find('"', kMark.size()) - kMark.size());
    }

    bool IsWhole(const std::string& id, const std::string& content) const
    {
        const auto known = documents_.find(id);
        return known != documents_.end() && known->second == content;
    }

    /// Counts a content: a document, a piece of one, or something else.
    void Count(const std::string& where, const std::string& content, Census& census) const
    {
        const auto id = DocumentIn(content);
        if (id && IsWhole(*id, content))
            ++census.copies[*id];
        else if (id)
            census.faults.push_back(fmt::format("{} holds {} bytes of {}", where, content.size(), *id));
    }

    /// Every file under the root, and the staging folders. A running service may take a file away meanwhile.
    void LookAtFiles(Census& census) const
    {
        std::error_code error;
        for (auto entry = fs::recursive_directory_iterator(root, error); entry != fs::recursive_directory_iterator();
             entry.increment(error)) {
            const auto name = entry->path().filename().string();
            if (name.starts_with(".kalvero-")) {
                census.staging.push_back(fs::relative(entry->path(), root));
                entry.disable_recursion_pending();
            } else if (const auto content = TryReadFile(entry->path())) {
                Count(fs::relative(entry->path(), root), *content, census);
            }
        }
    }

    /// The mails that the SMTP server took, each attachment a copy.
    void LookAtMails(const SmtpServer& smtp, Census& census) const
    {
        for (const auto& mail : smtp.Received()) {
            for (const auto& [name, content] : mail.files)
                Count("mail to " + fmt::format("{}", fmt::join(mail.envelope, ",")), content, census);
        }
    }

    /// The attachments of stored mail, and whether the database holds together.
    void LookAtDatabase(const fs::path& file, Census& census) const
    {
        // Through the program's own connection, which knows the collation of its indexes.
        if (const auto check =
                OpenDatabase({.Host = "embedded", .Baza = file}, root)->GetSqlCmd("PRAGMA integrity_check");
            check != Value("ok"))
            census.faults.push_back("the integrity check fails");
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
            census.faults.push_back("cannot open " + file.string());
            sqlite3_close(db);
            return;
        }
        const auto rows = [&](const char* sql, const std::function<void(sqlite3_stmt*)>& row) {
            sqlite3_stmt* statement = nullptr;
            if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) {
                census.faults.push_back(fmt::format("{}: {}", sql, sqlite3_errmsg(db)));
                return;
            }
            while (sqlite3_step(statement) == SQLITE_ROW)
                row(statement);
            sqlite3_finalize(statement);
        };
        const auto text = [](sqlite3_stmt* statement, int column) {
            const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, column));
            return std::string(bytes ? bytes : "", sqlite3_column_bytes(statement, column));
        };
        // Each mail has one attachment: a mail without it, or one without its mail, is half stored.
        rows("SELECT m.Id, COUNT(z.Id) FROM CrmMail m LEFT JOIN CrmZal z ON z.Id = m.Id GROUP BY m.Id "
             "HAVING COUNT(z.Id) <> 1",
             [&](sqlite3_stmt* row) {
                 census.faults.push_back(fmt::format("mail {} has {} attachments", text(row, 0), text(row, 1)));
             });
        rows("SELECT Id FROM CrmZal WHERE Id NOT IN (SELECT Id FROM CrmMail)",
             [&](sqlite3_stmt* row) { census.faults.push_back("an attachment without its mail: " + text(row, 0)); });
        rows("SELECT Body FROM CrmZal WHERE lLink IS NULL OR lLink = 0",
             [&](sqlite3_stmt* row) { Count("CrmZal", text(row, 0), census); });
        // The file of such a row is counted where it lies, but must be whole.
        rows("SELECT Link FROM CrmZal WHERE lLink = 1", [&](sqlite3_stmt* row) {
            const auto content = TryReadFile(text(row, 0));
            const auto id = content ? DocumentIn(*content) : std::nullopt;
            if (!id || !IsWhole(*id, *content))
                census.faults.push_back("a stored mail names a file that is not whole: " + text(row, 0));
        });
        sqlite3_close(db);
    }

    Census TakeCensus(const Scenario& scenario) const
    {
        Census census{.copies = consumed_};
        LookAtFiles(census);
        scenario.look(census);
        return census;
    }

    /// Takes the whole documents out of the root itself.
    void Consume()
    {
        for (const auto& name : ListNames(root)) {
            const auto content = TryReadFile(root / name);
            const auto id = fs::path(name).stem().string();
            if (content && IsWhole(id, *content) && Erase(root / name))
                ++consumed_[id];
        }
    }

    /// The documents that are nowhere whole.
    Lines Lost(const Census& census) const
    {
        Lines lost;
        for (const auto& [id, content] : documents_) {
            if (!census.copies.contains(id) && !census.waiting.contains(id))
                lost.push_back(id);
        }
        return lost;
    }

    std::unique_ptr<Process> StartService(const Lines& environment = {}) const
    {
        if (environment.empty())
            return std::make_unique<Process>(Command{root / kExecutable, {"/Service", "Run"}}, temp);
        Command command{"/usr/bin/env", environment};
        command.arguments.insert(command.arguments.end(), {(root / kExecutable).string(), "/Service", "Run"});
        return std::make_unique<Process>(command, temp);
    }

    /// Runs the service until its sources are empty and no pass is under way, then stops it.
    void FinishWork(const Scenario& scenario, Census& census)
    {
        for (const auto log : {kServiceLog, kDefaultLog})
            Erase(root / log);
        scenario.settle();
        auto service = StartService();
        const bool finished = Eventually([&] {
            try {
                census = TakeCensus(scenario);
            } catch (const std::exception&) {
                return false; // a server was writing what it received
            }
            return census.waiting.empty() && census.staging.empty() && census.faults.empty();
        });
        kill(service->Id(), SIGTERM);
        EXPECT_EQ(AwaitExit(*service), 0);
        census = TakeCensus(scenario);
        EXPECT_TRUE(finished) << "still waiting: " << fmt::format("{}", fmt::join(census.waiting, ", "))
                              << "; staging: " << fmt::format("{}", fmt::join(census.staging, ", "));
    }

    /// Checks the promise after a round, and adds what it saw to the tally.
    void Check(const Census& census, const std::string& when, Tally& tally)
    {
        const auto lost = Lost(census);
        tally.losses += static_cast<int>(lost.size());
        tally.faults += static_cast<int>(census.faults.size());
        EXPECT_THAT(lost, testing::IsEmpty()) << when;
        EXPECT_THAT(census.faults, testing::IsEmpty()) << when;
    }

    void Finish(const Scenario& scenario, Tally& tally, std::chrono::steady_clock::time_point began)
    {
        Census census;
        FinishWork(scenario, census);
        Check(census, "when the work was finished", tally);
        for (const auto& [id, copies] : census.copies)
            tally.duplicates += copies - 1;
        tally.documents = static_cast<int>(documents_.size());
        tally.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        EXPECT_THAT(LogLines(), testing::Not(testing::Contains(testing::StartsWith("Pass failed"))));
    }

    static void Report(const std::string& what, const Scenario& scenario, const Tally& tally)
    {
        std::cout << fmt::format("{} of {}: {} rounds, {} documents, {} duplicates, {} lost, {} faults, "
                                 "{} rounds left staging, {:.1f} s\n",
                                 what, scenario.name, tally.rounds, tally.documents, tally.duplicates, tally.losses,
                                 tally.faults, tally.leftStaging, tally.seconds);
    }

    /// The three configurations, each with its servers.
    Scenario Pickup(Dovecot& mailbox, const FtpServer& ftp)
    {
        Write(kIniFile, fmt::format("[Mail]\nPop3Port = {}\n", mailbox.Port()));
        Write(kConfigFile, fmt::format("[Param]\nMail = docs@localhost\nPass = {0}\nFtpServer = {1}\nFtpUser = ftp\n"
                                       "FtpPass = {0}\nFtpDir = in\nSendForward = Off\nMoveFiles = Off\n",
                                       kPassword, ftp.Address()));
        fs::create_directories(ftp.Home() / "in");
        return {
            .name = "pickup",
            .feed =
                [&, this](int round) {
                    for (int number = 0; number < 3; ++number) {
                        mailbox.Deliver(MailOf(fmt::format("m{}-{}", round, number)));
                        const auto id = fmt::format("f{}-{}", round, number);
                        ftp.Put("in/" + id + ".xml", Document(id));
                    }
                },
            .look =
                [&, this](Census& census) {
                    Waiting(mailbox.Messages(), census);
                    for (const auto& name : ListNames(ftp.Home() / "in"))
                        census.waiting.insert(fs::path(name).stem());
                },
            .from = 1000ms,
            .to = 1400ms,
            .consumes = true,
        };
    }

    Scenario Rules(Dovecot& mailbox, const SmtpServer& smtp)
    {
        Write(kIniFile, fmt::format("[Mail]\nPop3Port = {}\nSmtpPort = {}\n", mailbox.Port(), smtp.Port()));
        fs::create_directories(root / "ATTACHED");
        // Stores in rows, re-sends, or stores in files.
        const auto configure = [this](int round) {
            const std::string rules[] = {"QVO", "SEND;sales@example.com", "QVO"};
            Write(kConfigFile,
                  fmt::format("[Param]\nSendForward = Off\nMoveFiles = Off\n[Mail]\nMail = localhost;box;{};Box\n"
                              "[Rule]\nBox = {}\n[Tolmera]\nHost = embedded\nBaza = DATA/erp.db\n{}",
                              kPassword, rules[round % 3],
                              round % 3 == 2 ? "Path = " + (root / "ATTACHED/").string() + "\n" : ""));
        };
        return {
            .name = "rules",
            // Each round does whatever the rounds before left.
            .feed =
                [&, this, configure](int round) {
                    configure(round);
                    for (int number = 0; number < 3; ++number)
                        mailbox.Deliver(MailOf(fmt::format("r{}-{}", round, number), 4'000));
                },
            .look =
                [&, this](Census& census) {
                    Waiting(mailbox.Messages(), census);
                    LookAtMails(smtp, census);
                    LookAtDatabase(root / "DATA/erp.db", census);
                },
            .from = 1000ms,
            .to = 2000ms,
            // Only a service that knows the folder of attachments can clear what a kill left there.
            .settle = [configure] { configure(2); },
        };
    }

    Scenario Outgoing(const SmtpServer& smtp)
    {
        Write(kIniFile, fmt::format("[Mail]\nSmtpPort = {}\n", smtp.Port()));
        Write(kConfigFile, fmt::format("[Param]\nDir = OUT/\nMail = docs@localhost\nPass = {}\nPlikIni = MOVED/\n"
                                       "CheckMail = Off\n[Def]\nDef = *.Mov;MOVE\n[Host]\nHost = Shop;shop;"
                                       "shop@example.com\n",
                                       kPassword));
        fs::create_directories(root / "OUT");
        fs::create_directories(root / "MOVED");
        return {
            .name = "sending, moving and unpacking",
            .feed =
                [&, this](int round) {
                    const auto id = [&](char kind, int number) { return fmt::format("{}{}-{}", kind, round, number); };
                    for (int number = 0; number < 2; ++number) {
                        Write("OUT/" + id('o', number) + ".Xml", Document(id('o', number)));
                        Write(id('s', number) + ".Sav", Document(id('s', number)));
                    }
                    // Each watched file is followed by a pause of 2 s.
                    Write(id('w', 0) + ".Mov", Document(id('w', 0)));
                    Write(id('z', 0) + ".Zip", ZipOf({{id('z', 0) + "/a.xml", Document(id('z', 0) + "a")},
                                                      {id('z', 0) + "/b.xml", Document(id('z', 0) + "b")}}));
                },
            .look =
                [&, this](Census& census) {
                    LookAtMails(smtp, census);
                    for (const auto& name : ListNames(root / "OUT"))
                        census.waiting.insert(fs::path(name).stem());
                    for (const auto& name : ListNames(root)) {
                        const fs::path path(name);
                        if (path.extension() == ".Sav" || path.extension() == ".Mov")
                            census.waiting.insert(path.stem());
                        else if (path.extension() == ".Zip")
                            census.waiting.insert({path.stem().string() + "a", path.stem().string() + "b"});
                    }
                },
            .from = 2900ms,
            .to = 6000ms,
        };
    }

    std::map<std::string, std::string> documents_;
    std::map<std::string, int> consumed_;
};

} // namespace kalvero
