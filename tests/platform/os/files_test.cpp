// Files: masks, paths, staged files and log files.

#include "platform/os/drives.h"
#include "platform/os/log_lines.h"
#include "platform/os/paths.h"
#include "platform/os/staged_file.h"
#include "support/site_fixture.h"

#include <thread>

namespace kalvero {
namespace {

using namespace testing;
using Paths = SiteTest;
using Staging = SiteTest;
using LogFile = SiteTest;

TEST(Masks, IgnoreCaseAndCountCharacters)
{
    const struct {
        const char* name;
        const char* mask;
        bool matches;
    } cases[] = {
        {"order.XML", "*.xml", true}, {"order.xml.bak", "*.xml", false},
        {"a.xml.xml", "*.xml", true}, {"README", "*.*", true},
        {"README", "readme.*", true}, {"README", "*.txt", false},
        {"łza.txt", "?ZA.TXT", true}, {"za.txt", "?za.txt", false},
        {"a[1].txt", "a[1].*", true}, {"abcabd", "*ab?*d", true},
        {"a.txt", "", false},
    };
    for (const auto& [name, mask, matches] : cases)
        EXPECT_EQ(MatchesMask(name, mask), matches) << name << " against " << mask;
}

TEST_F(Paths, LeadToTheFileWhateverTheSlashesAndTheCase)
{
    Write("mnt/Srv/Dokumenty/Wejście/a.xml", "");
    SetMountRoot(root / "mnt");
    MapDrive("x:", R"(\\SRV\DOKUMENTY)");
    const auto folder = root / "mnt/Srv/Dokumenty/Wejście";

    for (const std::string& path : {std::string(R"(X:\WEJŚCIE\A.XML)"), std::string(R"(\\srv\dokumenty/wejście\a.xml)"),
                                    std::string(R"(MNT\srv\\dokumenty\wejście\A.xml)"), (folder / "A.xml").string()})
        EXPECT_EQ(ResolvePath(path, root), folder / "a.xml") << path;
    EXPECT_EQ(ResolvePath(R"(x:\wejście\New.Xml)", root), folder / "New.Xml");
    EXPECT_THROW(ResolvePath(R"(Y:\a.xml)", root), std::system_error);
}

TEST_F(Paths, ListPlainFilesInOrder)
{
    for (const auto* name : {"b.xml", "C.xml", "A.xml", ".hidden", "folder/inner.xml"})
        Write(name, "");
    EXPECT_THAT(ListFiles(root), ElementsAre("A.xml", "b.xml", "C.xml"));
    EXPECT_THAT(ListFiles(root / "missing"), IsEmpty());
}

TEST_F(Staging, ShowsAFileOnlyOncePublishedAndReplacesOnlyWhenTold)
{
    const auto publish = [&](std::string_view content, IfTaken ifTaken) {
        const auto before = TryReadFile(root / "a.xml");
        StagedFile file(root / "a.xml");
        file.Write(content);
        EXPECT_EQ(TryReadFile(root / "a.xml"), before);
        return file.Publish(ifTaken);
    };
    EXPECT_TRUE(publish("first", IfTaken::Keep));
    EXPECT_FALSE(publish("second", IfTaken::Keep));
    EXPECT_EQ(Read("a.xml"), "first");
    EXPECT_TRUE(publish("third", IfTaken::Replace));
    EXPECT_EQ(Read("a.xml"), "third");
    EXPECT_THAT(ListNames(root), ElementsAre("a.xml"));
}

TEST_F(Staging, LeftByAKilledProcessIsClearedButNotThatInUse)
{
    Write(".other/kept", "");
    const auto dieWhileWriting = [&] {
        StagedFile file(root / "a.xml");
        file.Write("half");
        std::_Exit(0);
    };
    EXPECT_EXIT(dieWhileWriting(), ExitedWithCode(0), "");
    ASSERT_THAT(ListNames(root), SizeIs(2));

    const StagingFolder inUse(root);
    ClearStaging(root);
    EXPECT_THAT(ListNames(root), UnorderedElementsAre(".other", inUse.Path().filename()));
}

TEST_F(LogFile, HoldsOneStampedLineOfUtf8WhateverTheText)
{
    SaveLogSys("a\r\nforged\x1B[2J\u2028b", root / "a.log");
    SaveLogSys("\xA3\xF3\x64\x9F", root / "a.log");
    SaveLogSys("lost without a word", root / "missing/a.log");

    EXPECT_THAT(LogLines("a.log"), ElementsAre("a  forged [2J b", "Łódź"));
    EXPECT_THAT(Read("a.log"), ContainsRegex("^20[0-9-]{8} [0-9:]{8} a "));
}

TEST_F(LogFile, NeverMixesTheLinesOfTwoThreads)
{
    const std::string lines[] = {std::string(5000, 'a'), std::string(5000, 'b')};
    {
        std::vector<std::jthread> writers;
        for (const auto& line : lines) {
            writers.emplace_back([&] {
                for (int i = 0; i < 200; ++i)
                    SaveLogSys(line, root / kServiceLog);
            });
        }
    }
    EXPECT_THAT(LogLines(), AllOf(SizeIs(400), Each(AnyOfArray(lines))));
}

} // namespace
} // namespace kalvero
