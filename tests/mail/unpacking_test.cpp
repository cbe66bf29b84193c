// The unpacking of zip files in the root, whole or not at all, and again after a pass that was cut short.

#include "automation_fixture.h"
#include "support/zips.h"

#include <sys/stat.h>

namespace kalvero {
namespace {

using namespace testing;

class Unpacking : public AutomationTest {
protected:
    /// Everything in and around the root but the logs.
    Files Tree() const
    {
        Files tree;
        for (const auto& entry : fs::recursive_directory_iterator(temp)) {
            if (entry.path().extension() != ".Log")
                tree[entry.path().lexically_relative(root)] = TryReadFile(entry.path()).value_or("<folder>");
        }
        tree.erase(".");
        return tree;
    }

    std::string Begun(std::string_view name, int count) const
    {
        return "Unpack file : " + InRoot(name) + " to dir " + root.string() + " (#" + std::to_string(count) + ")";
    }

    std::string Stopped(std::string_view name) const { return "Unpack file : " + InRoot(name) + " stoped"; }

    void ExpectRefused(const std::string& zip, const char* reason)
    {
        SCOPED_TRACE(reason);
        Write("a.zip", zip);
        const auto before = Tree();
        Erase(root / kDefaultLog);
        Restart().MoveFiles();

        EXPECT_TRUE(Tree() == before);
        EXPECT_EQ(LogLines().back(), Stopped("a.zip"));
        EXPECT_THAT(LogLines(kDefaultLog), ElementsAre(HasSubstr(reason)));
    }

    const Packed good{"good.xml", "<a/>"};
};

TEST_F(Unpacking, EntriesAppearWithTheirFoldersAndNamesAndTheArchiveGoes)
{
    const auto large = Noise(300'000);
    Write("Old/kept", "");
    Write("a.ZIP", ZipOf({{"./"},
                          {"./a.bin", large},
                          {"new/deep/b.xml", "b"},
                          {"NEW\\c.xml", "c"},
                          {"New/"},
                          {"empty/"},
                          {"old/Kalvero.Cfg"},
                          {"\x9D\xA2\x64\xAB.xml", "cp852"},
                          {"żółw.xml", "unflagged"},
                          {.name = "gęś.xml", .content = "flagged", .mode = S_IFREG | 04755, .flags = kUtf8Name}}));
    Restart().MoveFiles();

    EXPECT_TRUE(Read("a.bin") == large);
    EXPECT_EQ(fs::status(root / "gęś.xml").permissions(), fs::status(root / "Old/kept").permissions());
    Erase(root / "a.bin");
    EXPECT_EQ(Tree(), (Files{{"Old", "<folder>"},
                             {"Old/kept", ""},
                             {"Old/Kalvero.Cfg", ""},
                             {"new", "<folder>"},
                             {"new/deep", "<folder>"},
                             {"new/deep/b.xml", "b"},
                             {"new/c.xml", "c"},
                             {"empty", "<folder>"},
                             {"Łódź.xml", "cp852"},
                             {"żółw.xml", "unflagged"},
                             {"gęś.xml", "flagged"}}));
    EXPECT_EQ(LogLines().front(), Begun("a.ZIP", 10));
    EXPECT_THAT(LogLines(), AllOf(SizeIs(11), Contains("Compressed file : Łódź.xml")));
}

TEST_F(Unpacking, ExistingEntryBlocksItsArchiveUntilItIsGone)
{
    Write("a.zip", ZipOf({{"Order.xml", "first"}}));
    Write("b.zip", ZipOf({{"ORDER.XML", "second"}, good}));
    Write("c.zip", ZipOf({}));
    Restart().MoveFiles();

    EXPECT_THAT(ListFiles(root), ElementsAre("b.zip", "c.zip", kServiceLog, "Order.xml"));
    EXPECT_THAT(LogLines(),
                ElementsAre(Begun("a.zip", 1), "Compressed file : Order.xml", Begun("b.zip", 2),
                            "Compressed file : ORDER.XML exist in directory " + root.string(),
                            "Compressed file : good.xml", Stopped("b.zip"), Begun("c.zip", 0), Stopped("c.zip")));

    Erase(root / "Order.xml");
    mail->MoveFiles();
    EXPECT_THAT(Tree(), ElementsAre(Pair("ORDER.XML", "second"), Key("c.zip"), Key("good.xml")));

    Write("c.zip", ZipOf({{"folder/"}}));
    fs::create_directory(root / "folder");
    mail->MoveFiles();
    EXPECT_TRUE(Logged("Compressed file : folder/ exist in directory " + root.string()));
}

TEST_F(Unpacking, UnsafeEntryBlocksItsArchive)
{
    config.aAction = {{"07:00", "Export.Sig"}};
    config.globals.cDir = "docs\\out\\";
    config.oDefCmd = {{.Katalog = InRoot("erp/")}};
    Write("erp/DbUtil.Exe", "");
    Write("SAVED/older", "");
    Write("plain", "");
    fs::create_directory_symlink(temp, root / "link");
    const std::pair<Packed, const char*> cases[] = {
        {{"../evil"}, "inside the root"},
        {{"a\\..\\..\\evil"}, "inside the root"},
        {{(temp / "evil").string()}, "inside the root"},
        {{"C:evil"}, "inside the root"},
        {{"a\nb"}, "no plain path"},
        {{std::string(256, 'x')}, "no plain path"},
        {{Repeated("a/", 40)}, "too long"},
        {{"."}, "no name"},
        {{.name = "evil", .content = "/etc/passwd", .mode = S_IFLNK | 0777}, "is a link"},
        {{"LINK/evil"}, "in the place of its folder"},
        {{"plain/evil"}, "in the place of its folder"},
        {{"halt.cmd"}, "program's own"},
        {{"./DbUtil.Exe"}, "program's own"},
        {{"export.sig"}, "program's own"},
        {{"saved/evil"}, "program's own"},
        {{"DATA/"}, "program's own"},
        {{"Docs/Out/forged.xml"}, "program's own"},
        {{"ERP/DbUtil.Run/x"}, "program's own"},
        {{".kalvero-unpacked-1/0"}, "program's own"},
        {{"GOOD.XML"}, "same name"},
        {{"good.xml/evil"}, "same name"},
    };
    for (const auto& [entry, reason] : cases)
        ExpectRefused(ZipOf({good, entry}), reason);
}

TEST_F(Unpacking, DamagedOrOversizedArchiveLeavesNothingAndStays)
{
    const std::string zeros(1'000'000, '\0');
    const auto overHalf = fs::space(root).available / 4 * 3;
    ExpectRefused(ZipOf({good, {.name = "b", .content = "b", .crc = 1}}), "CRC");
    ExpectRefused(ZipOf({good, {"b", zeros, 10}}), "larger than declared");
    ExpectRefused(ZipOf({good, {"b", "b", 10}}), "smaller than declared");
    ExpectRefused(ZipOf({good, {.name = "b", .flags = kEncrypted}}), "password");
    ExpectRefused(ZipOf({{"a", "", overHalf}, {"b", "", overHalf}}), "free space");
    ExpectRefused(ZipOf({good, {"b", "", ~uint64_t{0} - 1}}), "free space");
    ExpectRefused(ZipOf({good}).substr(0, 90), "Not a zip archive");
    std::vector<Packed> deep;
    while (deep.size() * 30 <= 10'000)
        deep.push_back({std::to_string(deep.size()) + Repeated("/a", 30)});
    ExpectRefused(ZipOf(deep), "too many folders");

    const FileSizeLimit limit(10'000);
    ExpectRefused(ZipOf({good, {"b", zeros}}), "too large");
}

class CutShort : public Unpacking {
protected:
    /// A pass that moves the first two entries into place, and fails at the third.
    CutShort()
    {
        Write("a.zip", ZipOf({{"1.xml", "1"}, {"2.xml", "2"}, {"in/3.xml", "3"}, {"empty/"}}));
        fs::create_directory(root / "in");
        const OrdinaryUser user(temp);
        fs::permissions(root / "in", fs::perms(0500));
        Restart().MoveFiles();
        fs::permissions(root / "in", fs::perms(0700));
        EXPECT_EQ(LogLines().back(), Stopped("a.zip"));
        EXPECT_THAT(ListFiles(root, "*.xml"), ElementsAre("1.xml", "2.xml"));
    }
};

TEST_F(CutShort, UnpackingIsFinishedByTheNextPassWithoutRepeatingAnEntry)
{
    Erase(root / "1.xml");
    {
        const auto inUse = Writing("a.zip");
        Restart().MoveFiles();
    }
    Write("in/3.xml", "another's");
    Restart().MoveFiles();
    EXPECT_EQ(Read("in/3.xml"), "another's");

    Erase(root / "in/3.xml");
    mail->MoveFiles();
    EXPECT_EQ(Tree(), (Files{{"2.xml", "2"}, {"in", "<folder>"}, {"in/3.xml", "3"}, {"empty", "<folder>"}}));
}

TEST_F(CutShort, AnotherArchiveOfTheSameNameStartsAfresh)
{
    Write("a.zip", ZipOf({good}));
    Restart().MoveFiles();
    EXPECT_EQ(Tree(), (Files{{"1.xml", "1"}, {"2.xml", "2"}, {"good.xml", "<a/>"}, {"in", "<folder>"}}));
}

} // namespace
} // namespace kalvero
