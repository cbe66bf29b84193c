#include "chaos_site.h"

#include <random>

namespace kalvero {
namespace {

using namespace testing;

/// Kills the service at random moments of its work, and restarts it, for KALVERO_CRASH_ROUNDS rounds of each
/// configuration. KALVERO_CRASH_SEED varies the moments.
class Crash : public ChaosSite {
protected:
    static constexpr size_t kBacklog = 8;

    /// The staging folders of the site that an earlier kill left, and a start that came after it did not clear.
    static Lines Uncleared(const Lines& staging, const Lines& before)
    {
        Lines uncleared;
        for (const auto& folder : staging) {
            const auto parent = fs::path(folder).parent_path();
            const bool ofSite = parent.empty() || std::ranges::count(kSiteFolders, parent.string()) > 0;
            if (ofSite && fs::path(folder).filename().string().starts_with(kStagingPrefix) &&
                std::ranges::count(before, folder) > 0)
                uncleared.push_back(folder);
        }
        return uncleared;
    }

    void Rounds(const Scenario& scenario)
    {
        ASSERT_THAT(Service("Install"), Succeeds());
        const auto began = std::chrono::steady_clock::now();
        std::minstd_rand random(Setting("KALVERO_CRASH_SEED", 1));
        std::uniform_int_distribution<int> moment(static_cast<int>(scenario.from.count()),
                                                  static_cast<int>(scenario.to.count()));
        Tally tally;
        // New documents come only while few wait, so that a pass that is always killed does not grow without end.
        size_t backlog = 0;
        Lines left;
        for (; tally.rounds < Setting("KALVERO_CRASH_ROUNDS", 3); ++tally.rounds) {
            if (backlog < kBacklog)
                scenario.feed(tally.rounds);
            const auto killAt = std::chrono::milliseconds(moment(random));
            auto service = StartService();
            std::this_thread::sleep_for(killAt);
            kill(service->Id(), SIGKILL);
            ASSERT_EQ(AwaitExit(*service), 128 + SIGKILL);

            const auto census = TakeCensus(scenario);
            tally.leftStaging += census.staging.empty() ? 0 : 1;
            backlog = census.waiting.size();
            EXPECT_THAT(Uncleared(census.staging, left), IsEmpty()) << "after round " << tally.rounds;
            left = census.staging;
            Check(census, fmt::format("after round {}, killed at {} ms", tally.rounds, killAt.count()), tally);
            if (HasFailure())
                break;
            if (scenario.consumes)
                Consume();
        }
        Finish(scenario, tally, began);
        Report("Crashes", scenario, tally);
        EXPECT_EQ(tally.losses, 0);
    }
};

TEST_F(Crash, InPickupLosesNoDocument)
{
    Dovecot mailbox;
    const FtpServer ftp(FtpKind::Vsftpd);
    Rounds(Pickup(mailbox, ftp));
}

TEST_F(Crash, InStoringAndResendingLosesNoMail)
{
    Dovecot mailbox;
    const SmtpServer smtp;
    Rounds(Rules(mailbox, smtp));
}

TEST_F(Crash, InSendingMovingAndUnpackingLosesNoDocument)
{
    const SmtpServer smtp;
    Rounds(Outgoing(smtp));
}

TEST_F(Crash, LeavesNoStagingOnceTheServiceRunsAgain)
{
    Dovecot mailbox;
    Write(kIniFile, fmt::format("[Mail]\nPop3Port = {}\n", mailbox.Port()));
    Write(kConfigFile,
          fmt::format("[Param]\nPlikIni = MOVED/\n[Def]\nDef = *.Mov;MOVE\n[Mail]\nMail = localhost;box;{};"
                      "Box\n[Rule]\nBox = QVO\n[Tolmera]\nHost = embedded\nBaza = DATA/erp.db\nPath = {}\n",
                      kPassword, (root / "ATTACHED/").string()));
    // What a kill leaves in the site, in the target of a watched file, and in the folder of stored attachments.
    // The mailbox is empty, as it often is when the service comes back.
    for (const auto* folder : {"", "SAVED", "MOVED", "ATTACHED"})
        Write(fs::path(folder) / ".kalvero-staging-killed/0", Document("d").substr(0, 1000));
    ASSERT_THAT(Service("Install"), Succeeds());

    auto service = StartService();
    Census census;
    EXPECT_TRUE(Eventually([&] {
        census = {};
        LookAtFiles(census);
        return census.staging.empty();
    })) << fmt::format("{}", fmt::join(census.staging, ", "));
    kill(service->Id(), SIGTERM);
    EXPECT_EQ(AwaitExit(*service), 0);
}

} // namespace
} // namespace kalvero
