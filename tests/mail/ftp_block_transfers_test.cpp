// The FTP client's transfers block by block, their progress reports, and faults on either side.

#include "mail/ftp_client.h"
#include "support/clocks.h"
#include "support/real_servers.h"
#include "support/scripted_servers.h"

#include <fmt/core.h>

#include <semaphore>

namespace kalvero {
namespace {

using namespace testing;

/// A progress receiver that keeps the reports.
struct Watcher {
    std::vector<FtpProgress> records;
    /// Each as "status moved", then "#attempts" after a failure and "end" on the last.
    Lines reports;
    std::function<void(const FtpProgress&)> also = [](const FtpProgress&) {};

    ProgressReceiver Anew()
    {
        records.clear();
        reports.clear();
        return [this](const FtpProgress& record) {
            records.push_back(record);
            reports.push_back(fmt::format("{} {}{}{}", static_cast<int>(record.status), record.moved,
                                          record.failedAttempts > 0 ? fmt::format(" #{}", record.failedAttempts) : "",
                                          record.finished ? " end" : ""));
            also(record);
        };
    }
};

class BlockTransfer : public FtpServerTest, protected Watcher {
protected:
    void SetUp() override { ASSERT_TRUE(ftp.Open()); }

    FakeClock clock;
    FtpClient ftp{clock, server.Address(), server.kUser, kPassword};
};

class FaultyBlockTransfer : public SiteTest, protected Watcher {
protected:
    void SetUp() override
    {
        Write("a", "older");
        ftp.timeout = kShortTimeout;
        ASSERT_TRUE(ftp.Open());
    }

    const std::string listed = Noise(2048);
    ScriptedFtp server{Files{{"a", listed}}};
    FakeClock clock;
    FtpClient ftp{clock, server.Address(), "", ""};
};

TEST(Secs2Time, CountsWholeSeconds)
{
    for (const auto& [seconds, text] : {std::pair(0.0, "00:00:00"),
                                        {61.5, "00:01:01"},
                                        {3600, "01:00:00"},
                                        {359'999, "99:59:59"},
                                        {360'000, "100:00:00"}})
        EXPECT_EQ(Secs2Time(seconds), text);
}

TEST_P(BlockTransfer, ReportsEveryBlockBothWays)
{
    const std::pair<size_t, Lines> cases[] = {
        {2500, {"255 0", "255 1024", "255 2048", "255 2500", "255 2500 end"}},
        {1024, {"255 0", "255 1024", "255 1024 end"}},
        {0, {"255 0", "255 0 end"}},
    };
    server.Put("in/other", "");
    for (const auto& [size, expected] : cases) {
        Write("up", Noise(size));
        ftp.SendFile(root / "up", "in/a", Anew());
        EXPECT_EQ(reports, expected);
        ftp.RecvFile("in/a", root / "down", Anew());
        EXPECT_EQ(reports, expected);
        EXPECT_EQ(Read("down"), Noise(size));
    }
    EXPECT_EQ(clock.Elapsed(), 0s);
}

TEST_P(BlockTransfer, FileThatCannotBeOpenedGivesOneReport)
{
    Write("a", "older");
    server.Put("a", "new");
    const auto receiver = Anew();

    ftp.SendFile(root / "missing", "b", receiver);
    ftp.RecvFile("a", root / "missing/a", receiver);
    ftp.SendFile(root / "a", "missing/b", receiver);
    ftp.RecvFile("missing", root / "a", receiver);
    ftp.Close();
    ftp.RecvFile("a", root / "b", receiver);

    EXPECT_THAT(reports, ElementsAre("2 0 end", "2 0 end", "17 0 end", "17 0 end", "17 0 end"));
    EXPECT_EQ(FilesIn(root), (Files{{"a", "older"}}));
    EXPECT_EQ(FilesIn(server.Home()), (Files{{"a", "new"}}));
}

TEST_P(BlockTransfer, LocalFailureIsRetriedAndThenEndsTheTransfer)
{
    Write("a", "older");
    server.Put("a", Noise(5000));
    std::optional<FileSizeLimit> diskFull(std::in_place, 2500);
    ftp.RecvFile("a", root / "a", Anew());
    EXPECT_THAT(reports,
                ElementsAre("255 0", "255 1024", "255 2048", "8 2048 #1", "8 2048 #2", "8 2048 #3", "8 2048 #3 end"));
    EXPECT_EQ(clock.Elapsed(), 300ms);
    EXPECT_EQ(FilesIn(root), (Files{{"a", "older"}}));

    clock.At(400ms, [&] { diskFull.reset(); });
    ftp.RecvFile("a", root / "a", Anew());
    EXPECT_THAT(reports, IsSupersetOf({"8 2048 #1", "255 3072", "255 5000 end"}));
    EXPECT_EQ(Read("a"), Noise(5000));

    also = [&](const FtpProgress& record) { fs::resize_file(root / "a", record.moved > 0 ? 1024 : 5000); };
    ftp.SendFile(root / "a", "b", Anew(), 1);
    EXPECT_THAT(reports, ElementsAre("255 0", "255 1024", "4 1024 #1", "4 1024 #1 end"));
    EXPECT_TRUE(ftp.DeleteFile("a"));
}

TEST_P(BlockTransfer, TwoThreadsTakeTurns)
{
    Write("a", Noise(200'000));
    Watcher other;
    {
        const std::jthread thread([&] { ftp.SendFile(root / "a", "b", other.Anew()); });
        ftp.SendFile(root / "a", "c", Anew());
    }
    EXPECT_EQ(reports.back(), "255 200000 end");
    EXPECT_EQ(other.reports, reports);
    EXPECT_TRUE(FilesIn(server.Home()) == (Files{{"b", Read("a")}, {"c", Read("a")}}));
}

INSTANTIATE_TEST_SUITE_P(Real, BlockTransfer, kBothFtpServers);

TEST_F(FaultyBlockTransfer, DownloadGoesByWhatComesAndNotByTheListing)
{
    for (const auto& [size, percent] : {std::pair<size_t, double>(512, 25), {5000, 100}}) {
        server.On("RETR", server.Send(Noise(size)));
        ftp.RecvFile("a", root / "a", Anew());
        EXPECT_EQ(reports.back(), fmt::format("255 {} end", size));
        EXPECT_EQ(records.back().percent, percent);
        EXPECT_EQ(Read("a"), Noise(size));
    }
}

TEST_F(FaultyBlockTransfer, RecordTellsRatesAndTimeLeft)
{
    also = [&](const FtpProgress&) { clock.Pause(64s, {}); };
    server.On("LIST -a", server.Send("-rw-r--r-- 1 ftp ftp 4096 Jan 02 2026 a\r\n"));

    ftp.RecvFile("a", root / "a", Anew());

    EXPECT_EQ(records.at(0).averageRate, std::nullopt);
    // No write takes any time on this clock.
    EXPECT_THAT(records.at(2), FieldsAre(FtpStatus::Ok, 1024, 2048, 50, 0, 32, "00:00:00", "00:01:04", 0, false));
}

TEST_F(FaultyBlockTransfer, FailedDownloadKeepsTheLocalFile)
{
    // A reset, after which the server still claims success.
    std::binary_semaphore begun(0);
    const auto reset = server.Transfer([&](const Socket& data) {
        begun.acquire();
        data.ResetOnClose();
    });
    const struct {
        const char* name;
        ScriptedServer::Fault fault;
        Lines reports;
    } cases[] = {
        {"a", server.Send(Noise(1024), "426 Aborted"), {"255 0", "255 1024", "20 1024 end"}},
        {"unlisted", server.Send(listed), {"255 0", "240 0 end"}},
        {"a", reset, {"255 0", "20 0 #1", "20 0 #2", "20 0 #2 end"}},
        {"a", server.SendAndStall(Noise(1500)), {"255 0", "255 1024", "20 1024 #1", "20 1024 #2", "20 1024 #2 end"}},
    };
    for (const auto& [name, fault, expected] : cases) {
        also = [&, first = expected[1] == "20 0 #1"](const FtpProgress&) mutable {
            if (std::exchange(first, false))
                begun.release();
        };
        server.On("RETR", fault);
        ftp.RecvFile(name, root / "a", Anew(), 2);
        EXPECT_EQ(reports, expected);
        EXPECT_EQ(FilesIn(root), (Files{{"a", "older"}}));
    }
}

TEST_F(FaultyBlockTransfer, ReadThatTimesOutGoesOnWhereItWas)
{
    std::binary_semaphore timedOut(0);
    server.On("RETR", server.Transfer([&](const Socket& data) {
        data.Write(listed.substr(0, 1500));
        timedOut.acquire();
        data.Write(listed.substr(1500));
    }));
    clock.At(100ms, [&] { timedOut.release(); });

    ftp.RecvFile("a", root / "a", Anew());

    EXPECT_THAT(reports, ElementsAre("255 0", "255 1024", "20 1024 #1", "255 2048", "255 2048 end"));
    EXPECT_EQ(Read("a"), listed);
}

TEST_F(FaultyBlockTransfer, FailedUploadNeverEndsAsASuccess)
{
    server.On("STOR", server.Transfer([](const Socket& data) { data.ReadLine(); }, "552 No room"));
    ftp.SendFile(root / "a", "b", Anew());
    EXPECT_THAT(reports, ElementsAre("255 0", "255 5", "24 5 end"));

    Write("large", Noise(20'000'000));
    server.On("STOR", server.Transfer([](const Socket& data) { data.ResetOnClose(); }));
    ftp.SendFile(root / "large", "b", Anew());
    EXPECT_THAT(reports, Contains(StartsWith("24 ")).Times(4));
    EXPECT_THAT(reports.back(), MatchesRegex("24 [0-9]+ #3 end"));
}

TEST_F(FaultyBlockTransfer, ErrorInTheReceiverEndsTheTransferAndFreesTheConnection)
{
    also = [](const FtpProgress& record) {
        if (record.moved > 0 && !record.finished)
            throw std::runtime_error("cancelled");
    };

    ftp.RecvFile("a", root / "a", Anew());

    EXPECT_THAT(reports, ElementsAre("255 0", "255 1024", "240 1024 end"));
    EXPECT_EQ(Read("a"), "older");
    EXPECT_TRUE(ftp.GetFile("a", root / "a"));
}

} // namespace
} // namespace kalvero
