// What opening a document or a program hands to xdg-open or to the program.

#include "platform/os/shell_open.h"
#include "platform/os/text.h"
#include "support/site_fixture.h"

namespace kalvero {
namespace {

using namespace testing;
using ShellOpen = SiteTest;

TEST_F(ShellOpen, HandsDocumentsToXdgOpenAndParametersToPrograms)
{
    // It stands in for the desktop, which has nothing for a file of the type "odd".
    for (const auto* name : {"bin/xdg-open", "docs/tool"}) {
        Write(name,
              "#!/bin/sh\ncase $1 in *.odd) exit 3 ;; esac\nprintf '%s\\n' \"${0##*/}\" \"$@\" >new; mv new seen\n");
        fs::permissions(root / name, fs::perms::owner_all);
    }
    const char* pathNow = getenv("PATH");
    const std::string path = pathNow ? pathNow : "";
    setenv("PATH", (root.string() + "bin:" + path).c_str(), 1);
    Write("docs/-a b.pdf", "");
    Write("docs/a.odd", "");
    const std::string docs = root / "docs";
    const struct {
        const char* cFile;
        const char* cParams;
        std::string cDir;
        ShellResult result;
        Lines seen;
    } cases[] = {
        {"-A B.PDF", "/unused", docs, ShellResult::Opened, {"xdg-open", docs + "/-a b.pdf"}},
        {"https://example.com/?a=1&b", "", docs, ShellResult::Opened, {"xdg-open", "https://example.com/?a=1&b"}},
        {"tool", "/x  \"a b\";c", docs, ShellResult::Opened, {"tool", "/x", "a b;c"}},
        {"a.odd", "", docs, ShellResult::CannotOpen},
        {"missing.pdf", "", "", ShellResult::FileNotFound},
        {"a.odd", "", docs + "/missing", ShellResult::PathNotFound},
    };
    SystemClock clock;
    for (const auto& [cFile, cParams, cDir, result, seen] : cases) {
        EXPECT_EQ(NewRunShell(cFile, cParams, cDir, clock), result) << cFile;
        EXPECT_TRUE(seen.empty() || Eventually([&] { return Has("docs/seen"); }));
        EXPECT_EQ(SplitLines(TryReadFile(root / "docs/seen").value_or("")), seen);
        Erase(root / "docs/seen");
    }
    setenv("PATH", path.c_str(), 1);
}

} // namespace
} // namespace kalvero
