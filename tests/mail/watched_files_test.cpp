// The watched files: their actions, their failures, and files that are still being written.

#include "automation_fixture.h"
#include "platform/os/drives.h"

namespace kalvero {
namespace {

using namespace testing;

class Watched : public AutomationTest {
protected:
    MailAutomation& Watch(const std::string& mask, const std::string& action, const std::string& target = "")
    {
        config.oDefCmd = {{.Maska = mask, .Akcja = action, .PlikIni = target}};
        return Restart();
    }
};

TEST_F(Watched, FilesAreDeletedCopiedAndMoved)
{
    const std::string large(200'000, 'x');
    for (const auto* name : {"a.TMP", "b.txt", "d.xml", "out/C.PDF", "out/.kalvero-staging-left/half"})
        Write(name, "small");
    Write("c.pdf", large);
    config.oDefCmd = {{" *.tmp ", " delete "},
                      {.Maska = "*.txt", .Akcja = "COPY", .PlikIni = "OUT\\new-"},
                      {.Maska = "*.pdf", .Akcja = "MOVE", .PlikIni = "X:\\"},
                      {"*.tmp", "DELETE"}};
    Restart();
    SubstDrive("X:", "out", root);
    mail->SendForward();

    EXPECT_THAT(ListFiles(root), ElementsAre("d.xml", kServiceLog));
    EXPECT_THAT(ListNames(root / "out"), UnorderedElementsAre("new-b.txt", "C.PDF"));
    EXPECT_EQ(Read("out/C.PDF"), large);
    EXPECT_THAT(LogLines(),
                ElementsAre("Erase file : " + InRoot("a.TMP"), "Copy file : " + InRoot("b.txt") + " to OUT\\new-b.txt",
                            "Move file : " + InRoot("c.pdf") + " to X:\\c.pdf"));
    EXPECT_EQ(clock.Elapsed(), 3 * 2s + 4 * 50ms);
}

TEST_F(Watched, FilesStayWholeOnBothSidesWhenTheTransferFails)
{
    const std::string document(20'000, 'x');
    Write("a.xml", document);
    Write("out/a.xml", "older");
    const struct {
        const char* action;
        std::string target;
        const char* word;
        const char* ending;
    } cases[] = {
        {"COPY", "out/", " in ", " - exist"},
        {"MOVE", "out/", " to ", " - error"}, // the disk fills
        {"MOVE", "missing/", " to ", " - error"},
        {"MOVE", "Q:\\", " to ", " - error"},
    };
    for (const auto& [action, target, word, ending] : cases) {
        {
            const FileSizeLimit limit(10'000);
            Watch("*.xml", action, target).SendForward();
        }
        EXPECT_EQ(LogLines().back(),
                  "File : " + InRoot("a.xml") + word + target + "a.xml" + ending + " ! Operation aborted.");
    }
    Watch("*.xml", "MOVE", "out/../").SendForward();
    EXPECT_THAT(LogLines().back(), EndsWith(" - error ! Operation aborted."));

    EXPECT_EQ(Read("a.xml"), document);
    EXPECT_EQ(Read("out/a.xml"), "older");
    EXPECT_THAT(ListNames(root / "out"), SizeIs(1));
    EXPECT_THAT(LogLines(kDefaultLog), ElementsAre(HasSubstr("too large"), HasSubstr("No such file"),
                                                   HasSubstr("Q: is not mapped"), HasSubstr("onto itself")));
}

TEST_F(Watched, FileIsGivenUpOnItsSixthFailureOfADayWithoutReplacingAnother)
{
    for (const auto* name : {"a.Mail", "b.Mail", "B.merr"})
        Write(name, name);
    auto& watched = Watch("*.Mail", "MOVE", "missing/");
    const auto failTimes = [&](int passes) {
        while (passes-- > 0)
            watched.SendForward();
    };

    failTimes(5);
    clock.Pause(24h, {});
    failTimes(5);
    EXPECT_TRUE(Has("a.Mail"));
    failTimes(1);
    EXPECT_EQ(Read("a.MErr"), "a.Mail");
    EXPECT_EQ(Read("B.merr"), "B.merr");
    EXPECT_TRUE(Has("b.Mail"));
    failTimes(1);
    EXPECT_THAT(LogLines(kDefaultLog), Contains("Watched file b.Mail is not given up: B.merr exists").Times(1));
}

TEST_F(Watched, FileThatIsStillBeingWrittenWaitsAndIsNotCounted)
{
    Write("a.xml", "<TABLE>");
    auto& watched = Watch("*.xml", "MOVE", "done-");
    {
        auto unfinished = Writing("a.xml");
        for (int pass = 1; pass <= 6; ++pass)
            watched.SendForward();
        unfinished.Write("</TABLE>");
    }
    EXPECT_THAT(LogLines(), IsEmpty());
    watched.SendForward();
    EXPECT_EQ(FilesIn(root), (Files{{"done-a.xml", "<TABLE></TABLE>"}}));
}

TEST_F(Watched, FileWhoseWritersCannotBeSeenMustHaveRested)
{
    const std::pair<const char*, Duration> ages[] = {{"fresh.tmp", 0s}, {"old.tmp", 1min}, {"skewed.tmp", -1h}};
    for (const auto& [name, age] : ages) {
        Write(name, "");
        fs::last_write_time(root / name, fs::file_time_type::clock::now() - age);
        // Unreadable, it tells as little as a file on a share, or one of another user.
        fs::permissions(root / name, fs::perms::none);
    }
    const OrdinaryUser user(temp);
    Watch("*.tmp", "DELETE").SendForward();

    EXPECT_THAT(ListFiles(root, "*.tmp"), ElementsAre("fresh.tmp"));
}

} // namespace
} // namespace kalvero
