#include "chaos_site.h"

namespace kalvero {
namespace {

using namespace testing;

/// Runs the service with a disk that fails one call that writes, syncs or renames in the site: the first in one
/// round, a later one in the next. KALVERO_FAULT_ROUNDS says how many calls are failed in turn, spread over those of
/// an undisturbed pass; 0 fails each of them.
class Faults : public ChaosSite {
protected:
    /// `stopAt` is when the passes of a start have begun: a stop then lets them end.
    void Rounds(const Scenario& scenario, std::chrono::milliseconds stopAt)
    {
        ASSERT_THAT(Service("Install"), Succeeds());
        const auto began = std::chrono::steady_clock::now();
        Tally tally;
        const auto round = [&](int failAt, int error) {
            scenario.feed(tally.rounds);
            WriteFile(tallyFile_, std::string(sizeof(int), '\0'));
            for (const auto log : {kServiceLog, kDefaultLog})
                Erase(root / log);
            auto service =
                StartService({"LD_PRELOAD=" + (BuildDirectory() / "tests/support/libfailing_writes.so").string(),
                              "KALVERO_FAIL_UNDER=" + fs::path(root).parent_path().string(),
                              fmt::format("KALVERO_FAIL_AT={}", failAt), fmt::format("KALVERO_FAIL_ERRNO={}", error),
                              "KALVERO_FAIL_TALLY=" + tallyFile_.string()});
            std::this_thread::sleep_for(stopAt);
            kill(service->Id(), SIGTERM);
            const auto when =
                fmt::format("after round {}, with call {} failing with {}", tally.rounds, failAt, strerror(error));
            EXPECT_EQ(AwaitExit(*service), 0) << when;
            const auto census = TakeCensus(scenario);
            tally.leftStaging += census.staging.empty() ? 0 : 1;
            Check(census, when, tally);
            // The database words it in its own way.
            const auto logged = [&](std::string_view log) {
                const auto text = TryReadFile(root / log).value_or("");
                return std::ranges::any_of(Lines{strerror(error), "disk I/O error", "database or disk is full"},
                                           [&](const auto& reason) { return text.find(reason) != std::string::npos; });
            };
            if (failAt > 0 && (logged(kServiceLog) || logged(kDefaultLog)))
                ++tally.reported;
            if (scenario.consumes)
                Consume();
            ++tally.rounds;
            int calls = 0;
            std::memcpy(&calls, ReadFile(tallyFile_).data(), sizeof calls);
            return calls;
        };

        const int calls = round(0, 0);
        const int planned = Setting("KALVERO_FAULT_ROUNDS", 3);
        const int faults = planned <= 0 || planned > calls ? calls : planned;
        for (int fault = 0; fault < faults && !HasFailure(); ++fault) {
            const int failAt = faults == calls ? fault + 1 : 1 + fault * (calls - 1) / std::max(faults - 1, 1);
            round(failAt, fault % 2 == 0 ? ENOSPC : EIO);
        }
        Finish(scenario, tally, began);
        Report(fmt::format("Faults ({} calls in an undisturbed start, {} failures logged)", calls, tally.reported),
               scenario, tally);
    }

    const fs::path tallyFile_ = temp / "tally";
};

TEST_F(Faults, InPickupLoseNoDocument)
{
    Dovecot mailbox;
    const FtpServer ftp(FtpKind::Vsftpd);
    Rounds(Pickup(mailbox, ftp), 2500ms);
}

TEST_F(Faults, InStoringAndResendingLoseNoMail)
{
    Dovecot mailbox;
    const SmtpServer smtp;
    Rounds(Rules(mailbox, smtp), 2500ms);
}

TEST_F(Faults, InSendingMovingAndUnpackingLoseNoDocument)
{
    const SmtpServer smtp;
    Rounds(Outgoing(smtp), 5500ms);
}

} // namespace
} // namespace kalvero
