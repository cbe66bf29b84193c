#include "platform/os/staged_file.h"

#include "platform/os/file_use.h"
#include "platform/os/paths.h"
#include "platform/os/site.h"

#include <algorithm>
#include <atomic>
#include <fcntl.h>
#include <mutex>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <utility>

namespace kalvero {
namespace {

constexpr int kNewFile = O_WRONLY | O_CREAT | O_EXCL;
constexpr size_t kCopyBlock = 64512;

void RemoveFolder(const fs::path& path)
{
    std::error_code ignored;
    fs::remove_all(path, ignored);
}

fs::path MakeStagingFolder(const fs::path& parent)
{
    auto name = (parent / kStagingPrefix).string() + "XXXXXX";
    if (!mkdtemp(name.data()))
        ThrowFileError("write in", parent);
    return name;
}

} // namespace

void SyncDirectory(const fs::path& directory)
{
    File(directory / ".", O_RDONLY | O_DIRECTORY).Sync();
}

StagingFolder::StagingFolder(const fs::path& parent) : folder_(MakeStagingFolder(parent), O_RDONLY | O_DIRECTORY)
{
    flock(folder_.Descriptor(), LOCK_SH);
}

StagingFolder::~StagingFolder()
{
    RemoveFolder(Path());
}

StagedFile::StagedFile(const fs::path& target, mode_t mode)
    : target_(fs::absolute(target)), folder_(target_.parent_path()),
      file_(folder_.Path() / target_.filename(), kNewFile, mode)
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
    SyncDirectory(target_.parent_path());
    return true;
}

StagedGroup::StagedGroup(const fs::path& directory) : directory_(directory) {}

fs::path StagedGroup::Add(const std::function<void(File&)>& write)
{
    if (!folder_)
        folder_.emplace(directory_);
    File file(folder_->Path() / std::to_string(made_++), kNewFile);
    try {
        write(file);
        // Its writing starts now, beside the work on the next files, so that the sync at the commit has less to wait
        // for.
        sync_file_range(file.Descriptor(), 0, 0, SYNC_FILE_RANGE_WRITE);
        file.Close();
    } catch (...) {
        Erase(file.Path());
        throw;
    }
    return waiting_.emplace_back(file.Path());
}

void StagedGroup::Drop(const fs::path& staged)
{
    if (std::erase(waiting_, staged) > 0)
        Erase(staged);
}

void StagedGroup::Commit(const std::function<void()>& publish)
{
    const auto waiting = std::exchange(waiting_, {});
    try {
        Sync(waiting);
        publish();
        if (!waiting.empty())
            SyncDirectory(directory_);
    } catch (...) {
        folder_.reset();
        throw;
    }
    folder_.reset();
}

void StagedGroup::CommitAsFolder(const fs::path& folder)
{
    Commit([&] {
        SyncDirectory(folder_.value().Path());
        fs::rename(folder_->Path(), folder);
    });
}

void StagedGroup::Sync(const std::vector<fs::path>& files) const
{
    // The syncs run side by side, so that the file system serves many with one journal commit. One after another
    // they took 1.6 ms each on a busy machine. syncfs would wait also for all that other programs have written, which
    // took up to a second.
    constexpr size_t kMostThreads = 8;

    std::atomic<size_t> next = 0;
    std::mutex failureMutex;
    std::exception_ptr failure;
    const auto syncRest = [&] {
        for (auto index = next++; index < files.size(); index = next++) {
            try {
                File(files[index], O_RDONLY).Sync();
            } catch (...) {
                const std::lock_guard lock(failureMutex);
                failure = failure ? failure : std::current_exception();
            }
        }
    };
    // This thread is one of them.
    std::vector<std::jthread> helpers;
    for (size_t threads = 1; threads < std::min(kMostThreads, files.size()); ++threads)
        helpers.emplace_back(syncRest);
    syncRest();
    helpers.clear();
    if (failure)
        std::rethrow_exception(failure);
}

void ClearStaging(const fs::path& directory)
{
    for (const auto& name : ListNames(directory)) {
        if (name.starts_with(kStagingPrefix) && !IsLocked(directory / name))
            RemoveFolder(directory / name);
    }
}

} // namespace kalvero
