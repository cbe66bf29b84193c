// The command utility that a watched file is handed to: its argument, its wait, its marker, and a failed start.

#include "automation_fixture.h"
#include "platform/os/text.h"

#include <csignal>
#include <sys/file.h>
#include <sys/wait.h>

namespace kalvero {
namespace {

using namespace testing;

class Utility : public AutomationTest {
protected:
    Utility() { config.oDefCmd = {{"*.xml", "Import,%1", "ERP\\", "Erp.Ini"}}; }

    /// The script ends by creating "done". The first pause of the next pass lasts until then.
    void Install(const std::string& script)
    {
        Write("erp/dbutil.exe", "#!/bin/sh\n" + script + "\n: >done\n");
        fs::permissions(root / "erp/dbutil.exe", fs::perms::owner_all);
        Erase(root / "erp/done");
        clock.At(clock.Elapsed() + 1s, [this] { ASSERT_TRUE(Eventually([this] { return Has("erp/done"); })); });
    }

    /// The lines of DbUtil.Log between the start and the end.
    Lines Waits() const
    {
        const auto log = LogLines(kUtilityLog);
        EXPECT_THAT(log.at(1), "Wait for finish");
        EXPECT_THAT(Lines(log.end() - 2, log.end()), ElementsAre("DbUtil : End", " "));
        return {log.begin() + 2, log.end() - 2};
    }
};

TEST_F(Utility, GetsTheFileAsOneArgumentWhateverItsName)
{
    const std::string odd = "a, \"b\" $(rm x);%1 \\.xml";
    const struct {
        std::string name;
        const char* Akcja;
        const char* PlikIni;
        Lines arguments;
        std::string logged;
    } cases[] = {
        {"a.xml",
         " Zq.Dll,Import,%1 ",
         " Erp.Ini ",
         {"Zq.Dll", "Import", InRoot("a.xml"), "Erp.Ini"},
         "Zq.Dll Import " + InRoot("a.xml") + " Erp.Ini"},
        {odd,
         "in=%1,,\"two words\"",
         "My Erp.Ini",
         {"in=" + InRoot(odd), "two words", "My Erp.Ini"},
         "in=\"" + InRoot(odd) + "\"  \"two words\" My Erp.Ini"},
        {"a.xml", "Export", "", {"Export"}, "Export "},
    };
    const auto directoryBefore = fs::current_path();
    for (auto [name, Akcja, PlikIni, arguments, logged] : cases) {
        config.oDefCmd = {{"*.xml", Akcja, " ERP\\ ", PlikIni}};
        Write(name, "");
        Erase(root / kUtilityLog);
        Install(R"(printf '%s\n' "$@" >arguments; rm ../*.xml)");
        const auto start = clock.Elapsed();
        Restart().SendForward();

        arguments.insert(arguments.begin(), "SRV");
        EXPECT_EQ(SplitLines(Read("erp/arguments")), arguments);
        const auto line = "Run:ERP\\DbUtil.Exe SRV " + logged;
        EXPECT_THAT(LogLines(), ElementsAre(line));
        EXPECT_THAT(LogLines(kUtilityLog), ElementsAre(line, "Wait for finish", "DbUtil : End", " "));
        EXPECT_EQ(clock.Elapsed() - start, 5s + 2s + 50ms);
    }
    EXPECT_EQ(fs::current_path(), directoryBefore);
}

TEST_F(Utility, IsAwaitedWhileItLivesEvenAfterAHalt)
{
    Write("a.xml", "");
    Install(": >DBUTIL.RUN; echo $$ >pid; : >done; exec sleep 100");
    clock.At(5s + 102 * 5s + 1s, [&] {
        const auto pid = LeadingInteger(Read("erp/pid"));
        kill(pid, SIGKILL);
        siginfo_t ended;
        waitid(P_PID, static_cast<id_t>(pid), &ended, WEXITED | WNOWAIT);
    });
    std::stop_source halt;
    halt.request_stop();
    Restart().SendForward({}, halt.get_token());

    const auto waits = Waits();
    ASSERT_THAT(waits, SizeIs(104));
    EXPECT_THAT(Lines(waits.begin() + 100, waits.end()),
                ElementsAre("sleep : 100", "Wait for DbUtil Exit....", "sleep : 0", "sleep : 1"));
    EXPECT_THAT(LogLines(), ElementsAre(StartsWith("Run:"), "Wait for DbUtil Exit...."));
    EXPECT_FALSE(Has("erp/DBUTIL.RUN"));
}

TEST_F(Utility, MarkerIsHeldByEitherKindOfLockAndOtherwiseErased)
{
    const std::pair<std::function<void(int)>, size_t> cases[] = {
        {[](int) {}, 1},
        {[](int marker) { flock(marker, LOCK_SH); }, 3},
        {[](int marker) {
             const struct flock oneByte = {.l_type = F_WRLCK, .l_start = 1000, .l_len = 1};
             fcntl(marker, F_OFD_SETLK, &oneByte);
         },
         3},
    };
    Write("a.xml", "");
    fs::create_directory(root / "erp");
    for (const auto& [lock, waits] : cases) {
        std::optional<File> marker(std::in_place, root / "erp/DbUtil.Run", O_RDWR | O_CREAT);
        lock(marker->Descriptor());
        const auto release = clock.Elapsed() + 17s;
        clock.At(release, [&] { marker.reset(); });
        Erase(root / kUtilityLog);
        Restart().SendForward();
        clock.Pause(release, {});

        EXPECT_THAT(LogLines(kUtilityLog), testing::Contains(StartsWith("sleep : ")).Times(static_cast<int>(waits)));
        EXPECT_FALSE(Has("erp/DbUtil.Run"));
    }
}

TEST_F(Utility, ThatCannotBeStartedIsLoggedAndItsFileEndsInTheErrorFolder)
{
    Write("erp/DbUtil.Exe", "not a program");
    fs::create_directory(root / kErrorFolder);
    for (const auto& [Katalog, reason] : {std::pair("erp/", "Permission denied"), {"Q:\\", "Q: is not mapped"}}) {
        config.oDefCmd.front().Katalog = Katalog;
        Write("a.xml", "order");
        Restart();
        for (int pass = 1; pass <= 6; ++pass)
            mail->SendForward();
        EXPECT_THAT(LogLines().back(), AllOf(StartsWith("DbUtil not started : "), HasSubstr(reason)));
        mail->MoveFiles();
    }
    EXPECT_EQ(FilesIn(root / kErrorFolder), (Files{{"a.Err", "order"}, {"a.Err1", "order"}}));
}

} // namespace
} // namespace kalvero
