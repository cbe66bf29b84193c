// How edited records are written back into Kalvero.Cfg, and that the file stays whole whatever fails.

#include "config/reader.h"
#include "config/writer.h"
#include "platform/os/paths.h"
#include "platform/os/text.h"
#include "support/site_fixture.h"

#include <sys/stat.h>

namespace kalvero {
namespace {

using namespace testing;

class Writer : public SiteTest {
protected:
    void SaveUnchanged() const
    {
        const auto config = GetKonfigObj(root);
        WriteDefSec(root, config.oDefCmd, config.globals);
    }

    const fs::path file = root / kConfigFile;
};

std::string CrLf(std::string_view text)
{
    return ReplaceAll(text, "\n", "\r\n");
}

TEST_F(Writer, PutsTheSavedSectionsFirstAndKeepsAllElse)
{
    Write(kConfigFile, "; top\n[Own]\n a \n\nb\n\n\n[Def]\n; why\nDef = old;x\n[Rule]\nr = CRM\n"
                       "[Param]\nDir = 1\nFtpPass = p\nDir = 2\nDir=3\n[MailInfo]\nMail = a@b\n");
    const auto expected = CrLf("; top\n\n"
                               "[Param]\nDir =  d \nMail = m\nPass = p\nMailSet = TT\nPlikIni = i\nDirCmd = c\n"
                               "FtpPass = p\nDir=3\n\n"
                               "[Host]\n\n[Def]\n; why\nDef = *.a;x;y\nDef = *.b;(P)MOVE\n\n[Action]\n\n[Mail]\n\n"
                               "[Rule]\nr = CRM\n\n[Forum]\n\n[Crm]\n\n[Tolmera]\n\n"
                               "[Own]\n a \n\nb\n\n[MailInfo]\nMail = a@b\n\n");

    for (int save = 1; save <= 2; ++save) {
        WriteDefSec(root, {{" *.a ", " x;y "}, {.Maska = "*.b", .Akcja = "MOVE", .Profil = "P"}},
                    {" d ", "m", "p", "TT", "i", "c"});
        EXPECT_EQ(Read(kConfigFile), expected) << "save " << save;
    }
}

TEST_F(Writer, CreatesAMissingFilePrivatelyAndNeverWritesHostXml)
{
    Write(kHostXml, "<TABLE/>");
    WriteHostSec(root, {{" n ", " h ", " m "}});

    EXPECT_EQ(Read(kConfigFile), CrLf("[Host]\nHost = n;h;m\n\n[Def]\n\n[Param]\n\n[Action]\n\n[Mail]\n\n[Rule]\n\n"
                                      "[Forum]\n\n[Crm]\n\n[Tolmera]\n\n"));
    EXPECT_EQ(fs::status(file).permissions(), fs::perms(0600));
    EXPECT_EQ(Read(kHostXml), "<TABLE/>");
}

TEST_F(Writer, ChangesNothingThatTheReaderSeesWhenNothingWasEdited)
{
    const std::string stored[] = {
        ReadFile(SourceDirectory() / "docs/examples" / kConfigFile) +
            "[Def]\nDef = a;(Unknown)x\nDef = b;()x\nDef = c;(open\n",
        // An empty key was added, which is a free parameter too.
        "",
        // The first of a free parameter's name counts, and the key was put in front of it or lost.
        "[Param]\nDirCmd=.\nDirCmd = \n",
        "[Param]\nPlikIni = a\nPlikIni = b\n",
        // A blank kept this action from naming a profile.
        "[Profile]\nP\n[P]\nDirCmd = d\n[Def]\nDef = m; (P)x\n",
    };
    for (const auto& text : stored) {
        Write(kConfigFile, text);
        const auto before = GetKonfigObj(root);

        SaveUnchanged();
        WriteHostSec(root, before.oHosts);
        EXPECT_EQ(GetKonfigObj(root), before) << text;
    }
}

TEST_F(Writer, KeepsTheEncoding)
{
    const struct {
        const char* stored;
        const char* start;
        const char* kept;
    } cases[] = {
        {"[X]\nż", "[Host]\r\nHost = Ł;;", "\nż\r"},
        {"\xEF\xBB\xBF[X]\nż", "\xEF\xBB\xBF[Host]\r\nHost = Ł;;", "\nż\r"},
        {"[X]\n\xBF\x81", "[Host]\r\nHost = \xA3;;", "\n\xBF\x81\r"},
    };
    for (const auto& [stored, start, kept] : cases) {
        Write(kConfigFile, stored);
        WriteHostSec(root, {{"Ł"}});
        EXPECT_THAT(Read(kConfigFile), AllOf(StartsWith(start), HasSubstr(kept)));
    }
}

TEST_F(Writer, KeepsTheFileBehindALinkWithItsModeAndOwner)
{
    const auto target = temp / "shared.cfg";
    Write(target, "");
    fs::permissions(target, fs::perms(0664));
    {
        const OrdinaryUser owner(temp);
    }
    fs::create_symlink(target, root / "kalvero.cfg");
    struct stat before {
    }, after{};
    stat(target.c_str(), &before);

    WriteHostSec(root, {{"n", "h", "m"}});

    stat(target.c_str(), &after);
    EXPECT_THAT(ListNames(root), ElementsAre("kalvero.cfg"));
    EXPECT_THAT(Read(target), HasSubstr("Host = n;h;m"));
    EXPECT_EQ(std::tie(after.st_mode, after.st_uid, after.st_gid),
              std::tie(before.st_mode, before.st_uid, before.st_gid));
}

TEST_F(Writer, RefusesValuesThatWouldNotReadBack)
{
    const std::string stored = "[Host]\nHost = \xA3;h;m\n";
    Write(kConfigFile, stored);

    EXPECT_THAT(
        [&] {
            WriteDefSec(root, {{"*.a", "x"}}, {.cPass = "secret\n[Action]"});
        },
        ThrowsMessage<std::exception>(AllOf(HasSubstr("Pass"), Not(HasSubstr("secret")))));
    EXPECT_ANY_THROW(WriteDefSec(root, {{"*.a", "x\r"}}, {}));
    EXPECT_ANY_THROW(WriteHostSec(root, {{"a\nb"}}));
    EXPECT_ANY_THROW(WriteHostSec(root, {{"Київ"}})) << "not in cp1250";
    EXPECT_ANY_THROW(WriteHostSec(root, {{"PÓŁKA"}})) << "in cp1250 these bytes pass for UTF-8";

    EXPECT_EQ(Read(kConfigFile), stored);
    EXPECT_THAT(ListNames(root), SizeIs(1));
}

TEST_F(Writer, RefusesAFileThatItMayNotReadOrWrite)
{
    Write(kConfigFile, "[Crm]\nPass = precious\n");
    const OrdinaryUser user(temp);

    for (const auto mode : {0200, 0400}) {
        fs::permissions(file, fs::perms(mode));
        EXPECT_THROW(SaveUnchanged(), std::system_error) << std::oct << mode;
    }
    EXPECT_EQ(Read(kConfigFile), "[Crm]\nPass = precious\n");
}

TEST_F(Writer, LeavesTheFileWholeWhereverTheDiskFills)
{
    Write(kConfigFile, "[Crm]\nPass = precious\n");
    SaveUnchanged();
    const auto stored = Read(kConfigFile);

    for (size_t room = 0; room <= stored.size(); room += 7) {
        {
            const FileSizeLimit limit(room);
            EXPECT_THROW(WriteDefSec(root, {{"*.a", "x"}}, {"dir"}), std::system_error);
        }
        ASSERT_EQ(Read(kConfigFile), stored) << room;
        ASSERT_THAT(ListNames(root), SizeIs(1));
    }
}

} // namespace
} // namespace kalvero
