#include "platform/os/staged_file.h"

#include "platform/os/paths.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace kalvero {
namespace {

constexpr std::string_view kStagingPrefix = ".kalvero-staging-";
constexpr size_t kCopyBlock = 64512;

void RemoveFolder(const fs::path& path)
{
    std::error_code ignored;
    fs::remove_all(path, ignored);
}

} // namespace

StagedFile::Folder::Folder(const fs::path& parent)
{
    auto name = (parent / kStagingPrefix).string() + "XXXXXX";
    if (!mkdtemp(name.data()))
        ThrowFileError("write in", parent);
    path = name;
}

StagedFile::Folder::~Folder()
{
    RemoveFolder(path);
}

StagedFile::StagedFile(fs::path target, mode_t mode)
    : target_(fs::absolute(target)), folder_(target_.parent_path()),
      file_(folder_.path / target_.filename(), O_WRONLY | O_CREAT | O_EXCL, mode)
{
}

void StagedFile::CopyFrom(const fs::path& source)
{
    File file(source, O_RDONLY);
    std::vector<char> buffer(kCopyBlock);
    for (auto block = file.Read(buffer); !block.empty(); block = file.Read(buffer))
        Write(block);
}

void StagedFile::KeepTargetAccess()
{
    struct stat target {};
    if (stat(target_.c_str(), &target) != 0)
        ThrowFileError("examine", target_);
    // Only root may give a file away; a member of its group can still keep the group.
    constexpr auto kSameOwner = static_cast<uid_t>(-1);
    for (const auto owner : {target.st_uid, kSameOwner}) {
        if (fchown(file_.Descriptor(), owner, target.st_gid) == 0)
            break;
    }
    if (fchmod(file_.Descriptor(), target.st_mode & ALLPERMS) != 0)
        ThrowFileError("keep the mode of", target_);
}

bool StagedFile::Publish(IfTaken ifTaken)
{
    file_.Sync();
    if (ifTaken == IfTaken::Replace)
        fs::rename(file_.Path(), target_);
    else if (!RenameToNew(file_.Path(), target_))
        return false;
    File(target_.parent_path(), O_RDONLY | O_DIRECTORY).Sync();
    return true;
}

void ClearStaging(const fs::path& directory)
{
    for (const auto& name : ListNames(directory)) {
        if (name.starts_with(kStagingPrefix))
            RemoveFolder(directory / name);
    }
}

} // namespace kalvero
