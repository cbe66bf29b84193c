// A received mail: its parts are walked without a crash, and the name of each document becomes one file directly in
// the root, which is never one of the program's own.
#include "mail/attachment_files.h"
#include "mail/free_names.h"
#include "mail/message_summary.h"
#include "platform/os/site.h"
#include "scratch.h"

#include <climits>
#include <fcntl.h>

using namespace kalvero;

namespace {

/// As the files of [Action] would be.
const std::vector<std::string> kConfiguredNames = {"Start.Sig", "Export"};

constexpr std::string_view kFields[] = {"From", "To", "Cc", "Bcc", "Subject", "Date", "Message-ID"};

/// Everything that the service asks of a part.
void Walk(const std::vector<MimePart>& parts)
{
    const auto ignore = [](std::string_view) {};
    for (const auto& part : parts) {
        part.GetContentType();
        part.IsForwarded();
        part.GetMessage(ignore);
        part.GetText(ignore);
        Walk(part.GetContent());
    }
}

void CheckPlain(const std::string& name, const std::string& from)
{
    fuzz::Require(!name.empty() && name != "." && name != ".." && name.size() <= NAME_MAX,
                  "a name that no file can have, for " + from);
    fuzz::Require(name.find_first_of(std::string_view("/\\\0\r\n", 5)) == name.npos, "a path in " + name);
    fuzz::Require(IsPlainName(name), "a name that is not plain: " + name);
}

void CheckDocument(const MimePart& part, const fs::path& root)
{
    const auto plain = PlainName(part.GetFileName());
    CheckPlain(plain, part.GetFileName());
    FreeNames names(root, kConfiguredNames);
    const auto free = names.GetNewFile(plain);
    CheckPlain(free, plain);
    fuzz::Require(!IsOwnName(free, kConfiguredNames), "one of the program's own names is given out: " + free);

    // Where stored mail keeps its attachments in a folder.
    AttachmentFiles files("", root);
    const auto stored = files.Add(part);
    CheckPlain(stored, part.GetFileName());
    fuzz::Require(fs::is_regular_file(fs::symlink_status(root / stored)),
                  "the attachment is not in the root: " + stored);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto& folder = fuzz::FreshFolder();
    const auto root = folder / "root";
    fs::create_directories(root / kSpamFolder);
    fuzz::WriteBytes(root / kConfigFile, "[Param]\r\n");
    File file(folder / "message", O_RDWR | O_CREAT);
    file.Write(std::string_view(reinterpret_cast<const char*>(data), size));

    std::optional<MimeMessage> message;
    try {
        message.emplace(file);
    } catch (const std::runtime_error&) {
        return 0; // Absurdly many or deep parts.
    }
    for (const auto field : kFields)
        message->GetHeader(field);
    message->GetFrom();
    message->CopyWithout(kFields, [](std::string_view) {});
    Walk(message->GetContent());

    for (const auto* part : TrescMaila(message->GetContent()).aFiles)
        CheckDocument(*part, root);
    return 0;
}
