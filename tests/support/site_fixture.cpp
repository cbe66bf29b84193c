// The fixture of every test that touches files.

#include "support/site_fixture.h"

#include "platform/os/clock.h"
#include "platform/os/drives.h"
#include "platform/os/paths.h"
#include "platform/os/text.h"

#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <random>
#include <unistd.h>

namespace kalvero {

fs::path MakeTemporaryFolder()
{
    auto name = (fs::temp_directory_path() / "kalvero-test-XXXXXX").string();
    if (!mkdtemp(name.data()))
        ThrowFileError("create", name);
    return fs::canonical(name);
}

void WriteFile(const fs::path& path, std::string_view bytes)
{
    fs::create_directories(path.parent_path());
    File(path, O_WRONLY | O_CREAT | O_TRUNC).Write(bytes);
}

Files FilesIn(const fs::path& directory)
{
    Files files;
    for (const auto& name : ListNames(directory)) {
        if (!name.ends_with(".Log"))
            files[name] = TryReadFile(directory / name).value_or("<folder>");
    }
    return files;
}

std::string Repeated(std::string_view text, size_t times)
{
    std::string result;
    while (times-- > 0)
        result += text;
    return result;
}

std::string Noise(size_t size)
{
    std::minstd_rand random;
    std::string bytes(size, '\0');
    std::ranges::generate(bytes, [&] { return static_cast<char>(random() >> 8); });
    return bytes;
}

void GiveToNobody(const fs::path& folder)
{
    EXPECT_EQ(chown(folder.c_str(), kNobody, kNobody), 0);
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        EXPECT_EQ(chown(entry.path().c_str(), kNobody, kNobody), 0);
}

fs::path SourceDirectory()
{
    return SOURCE_DIR;
}

fs::path BuildDirectory()
{
    return BUILD_DIR;
}

bool Eventually(const std::function<bool()>& done)
{
    return SystemClock().WaitUntil(done, 40s);
}

SiteTest::SiteTest() : temp(MakeTemporaryFolder()), root(temp / "site" / "")
{
    fs::create_directory(root);
    SetSrvPatch(root);
    setenv("XDG_STATE_HOME", (temp / "state").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (temp / "config").c_str(), 1);
}

SiteTest::~SiteTest()
{
    for (char letter = 'A'; letter <= 'Z'; ++letter)
        ReleaseDrive(std::string{letter, ':'});
    fs::remove_all(temp);
}

Lines SiteTest::LogLines(std::string_view name) const
{
    constexpr std::string_view kStamp = "2026-01-31 07:30:00 ";
    auto lines = SplitLines(TryReadFile(root / name).value_or(""));
    for (auto& line : lines) {
        if (LeadingInteger(line) > 0)
            line.erase(0, kStamp.size());
    }
    return lines;
}

bool SiteTest::Logged(std::string_view line) const
{
    return std::ranges::count(LogLines(), line) > 0;
}

FileSizeLimit::FileSizeLimit(rlim_t bytes)
{
    std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &before_);
    const rlimit limited{bytes, before_.rlim_max};
    setrlimit(RLIMIT_FSIZE, &limited);
}

FileSizeLimit::~FileSizeLimit()
{
    setrlimit(RLIMIT_FSIZE, &before_);
}

OrdinaryUser::OrdinaryUser(const fs::path& folder)
{
    if (getuid() != 0)
        return;
    GiveToNobody(folder);
    EXPECT_EQ(seteuid(kNobody), 0);
}

OrdinaryUser::~OrdinaryUser()
{
    EXPECT_EQ(seteuid(getuid()), 0);
}

} // namespace kalvero
