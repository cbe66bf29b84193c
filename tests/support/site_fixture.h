// The fixture of every test that touches files.
#pragma once

#include "platform/os/file.h"
#include "platform/os/site.h"

#include <gmock/gmock.h>

#include <functional>
#include <map>
#include <sys/resource.h>

namespace kalvero {

using Lines = std::vector<std::string>;

/// Contents by name.
using Files = std::map<std::string, std::string>;

inline constexpr uid_t kNobody = 65534;

fs::path MakeTemporaryFolder();

/// Makes the folders that it needs.
void WriteFile(const fs::path& path, std::string_view bytes);

/// All that `directory` holds, hidden or not, but for the logs. A folder's content is "<folder>".
Files FilesIn(const fs::path& directory);

std::string Repeated(std::string_view text, size_t times);

/// Bytes of every value, the same each time.
std::string Noise(size_t size);

/// For root only.
void GiveToNobody(const fs::path& folder);

fs::path SourceDirectory();
fs::path BuildDirectory();

/// Waits in real time for what another thread or process does. The limit only keeps a failing test from hanging.
bool Eventually(const std::function<bool()>& done);

/// An empty service root in a temporary folder, with a service state, user variables and drives of its own.
class SiteTest : public testing::Test {
protected:
    SiteTest();
    ~SiteTest() override;

    /// Names are relative to the root.
    void Write(const fs::path& name, std::string_view bytes) const { WriteFile(root / name, bytes); }
    std::string Read(const fs::path& name) const { return ReadFile(root / name); }
    bool Has(const fs::path& name) const { return Exists(root / name); }

    /// The lines of a log, without their date and time.
    Lines LogLines(std::string_view name = kServiceLog) const;
    bool Logged(std::string_view line) const;

    /// Holds the root and whatever the test needs outside it.
    const fs::path temp;
    const fs::path root;
};

/// While it lives, writing a file beyond `bytes` fails as on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes);
    ~FileSizeLimit();

private:
    rlimit before_{};
};

/// While it lives, file modes apply even to a test that root runs: it acts as another user, who owns `folder`.
class OrdinaryUser {
public:
    explicit OrdinaryUser(const fs::path& folder);
    ~OrdinaryUser();
};

} // namespace kalvero
