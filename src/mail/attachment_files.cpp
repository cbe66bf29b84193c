#include "mail/attachment_files.h"

#include "mail/path_prefix.h"
#include "platform/os/outside_names.h"
#include "platform/os/staged_file.h"
#include "platform/os/system.h"

namespace kalvero {

AttachmentFiles::AttachmentFiles(std::string cFolder, fs::path cPatch)
    : cFolder_(std::move(cFolder)), cPatch_(std::move(cPatch))
{
}

AttachmentFiles::~AttachmentFiles()
{
    for (const auto& path : written_)
        Erase(path);
}

std::string AttachmentFiles::Add(const MimePart& attachment)
{
    const auto [directory, nameStart] = ResolvePrefix(cFolder_, cPatch_);
    // The second PlainName shortens what the GUID has made too long.
    const auto name = PlainName(nameStart + GuidGen() + "." + PlainName(attachment.GetFileName()));

    StagedFile file(written_.emplace_back(directory / name));
    attachment.GetMessage([&](std::string_view block) { file.Write(block); });
    file.Publish(IfTaken::Replace);
    return name.substr(nameStart.size());
}

} // namespace kalvero
