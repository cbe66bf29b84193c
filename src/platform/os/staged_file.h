// Files that appear whole or not at all.
#pragma once

#include "platform/os/file.h"

#include <vector>

namespace kalvero {

/// Returns when the names in `directory` are on the disk.
void SyncDirectory(const fs::path& directory);

/// A new hidden folder in `parent`, which is removed with all that is left in it.
class StagingFolder {
public:
    explicit StagingFolder(const fs::path& parent);
    ~StagingFolder();
    StagingFolder(const StagingFolder&) = delete;
    StagingFolder& operator=(const StagingFolder&) = delete;

    const fs::path& Path() const { return folder_.Path(); }

private:
    /// Locked, which tells ClearStaging that it is in use.
    File folder_;
};

enum class IfTaken { Keep, Replace };

/// A file that is written in a hidden folder beside its target, and gets the target's name once it is on the disk.
/// One that is destroyed unpublished leaves nothing behind.
class StagedFile {
public:
    explicit StagedFile(const fs::path& target, mode_t mode = 0666);

    void Write(std::string_view bytes) { file_.Write(bytes); }

    File& Content() { return file_; }

    /// Writes the whole content of `source`, block by block.
    void CopyFrom(const fs::path& source);

    /// Takes over the mode of the existing target and, as far as this user may, its owner.
    void KeepTargetAccess();

    /// Syncs the file, renames it and syncs the directory. Returns false when a file of that name was kept.
    bool Publish(IfTaken ifTaken);

private:
    fs::path target_;
    StagingFolder folder_;
    File file_;
};

/// The same for many new files of one directory. They go to the disk together, which costs little more than one.
class StagedGroup {
public:
    explicit StagedGroup(const fs::path& directory);

    /// Makes a file, which `write` fills, and returns where it waits. Nothing is left of it when that throws.
    fs::path Add(const std::function<void(File&)>& write);

    /// Erases a waiting file at once.
    void Drop(const fs::path& staged);

    /// Syncs the waiting files, lets `publish` name them with RenameToNew, and syncs the directory. Only when this
    /// returns are they safe. Files that got no name are erased, also when it throws.
    void Commit(const std::function<void()>& publish);

    /// Commits all the files in one step, as the new `folder` of the directory. They are called 0, 1, 2 and so on
    /// there, in the order in which they were added.
    void CommitAsFolder(const fs::path& folder);

private:
    void Sync(const std::vector<fs::path>& files) const;

    fs::path directory_;
    std::optional<StagingFolder> folder_;
    std::vector<fs::path> waiting_;
    size_t made_ = 0;
};

/// Removes from `directory` the staging folders that a killed process left there. Those in use stay.
void ClearStaging(const fs::path& directory);

} // namespace kalvero
