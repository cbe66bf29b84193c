// The moves of files into their archives under free names.

#include "automation_fixture.h"

namespace kalvero {
namespace {

using namespace testing;
using Archives = AutomationTest;

TEST_F(Archives, FilesAreMovedUnderTheFirstFreeName)
{
    const auto longest = std::string(251, 'x') + ".sav";
    const auto large = Noise(200'000);
    for (const auto& name : Lines{"Saved/a.sav", "Saved/A.SAV1", "Saved/A.Sav3", "Saved/" + longest, "ERROR/b.Sav"})
        Write(name, "older");
    for (const auto& name : Lines{"a.SAV", "b.Err", "c.MErr", "Kalvero.Sav", longest})
        Write(name, name);
    Write("A.Sav", large);
    fs::permissions(root / "A.Sav", fs::perms(0600));
    Restart().MoveFiles();

    const auto shortened = longest.substr(0, 254) + "1";
    EXPECT_THAT(LogLines(),
                ElementsAre("Move file A.Sav => SAVED\\A.Sav2", "Move file a.SAV => SAVED\\a.SAV4",
                            "Move file Kalvero.Sav => SAVED\\Kalvero.Sav",
                            "Move file " + longest + " => SAVED\\" + shortened, "Move file b.Err => ERROR\\b.Err"));
    EXPECT_THAT(ListFiles(root), ElementsAre("c.MErr", kServiceLog));
    EXPECT_TRUE(Read("Saved/A.Sav2") == large);
    EXPECT_EQ(fs::status(root / "Saved/A.Sav2").permissions(), fs::perms(0600));
    EXPECT_EQ(Read("Saved/" + longest), "older");
    EXPECT_EQ(FilesIn(root / "ERROR"), (Files{{"b.Err", "b.Err"}, {"b.Sav", "older"}}));
}

TEST_F(Archives, FileWithoutAWholeCopyStaysAndHoldsUpNoOther)
{
    fs::create_directory(root / "SAVED");
    const Files staying = {{"full disk.Sav", Noise(20'000)}, {"no folder.Err", "x"}, {"open.Sav", "x"}};
    for (const auto& [name, content] : staying)
        Write(name, content);
    Write("small.Sav", "x");
    {
        const auto unfinished = Writing("open.Sav");
        const FileSizeLimit limit(10'000);
        Restart().MoveFiles();
    }
    EXPECT_THAT(FilesIn(root), AllOf(IsSupersetOf(staying), SizeIs(staying.size() + 1)));
    EXPECT_THAT(ListNames(root / "SAVED"), ElementsAre("small.Sav"));
    EXPECT_THAT(LogLines(), ElementsAre("Move file small.Sav => SAVED\\small.Sav"));
}

} // namespace
} // namespace kalvero
