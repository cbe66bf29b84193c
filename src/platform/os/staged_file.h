// Files that appear whole or not at all.
#pragma once

#include "platform/os/file.h"

namespace kalvero {

enum class IfTaken { Keep, Replace };

/// A file that is written in a hidden folder beside its target, and gets the target's name once it is on the disk.
/// One that is destroyed unpublished leaves nothing behind.
class StagedFile {
public:
    explicit StagedFile(fs::path target, mode_t mode = 0666);

    void Write(std::string_view bytes) { file_.Write(bytes); }

    /// Writes the whole content of `source`, block by block.
    void CopyFrom(const fs::path& source);

    /// Takes over the mode of the existing target and, as far as this user may, its owner.
    void KeepTargetAccess();

    /// Syncs the file, renames it and syncs the directory. Returns false when a file of that name was kept.
    bool Publish(IfTaken ifTaken);

private:
    struct Folder {
        explicit Folder(const fs::path& parent);
        ~Folder();
        fs::path path;
    };

    fs::path target_;
    Folder folder_;
    File file_;
};

/// Removes from `directory` the staging folders that a killed process left there.
void ClearStaging(const fs::path& directory);

} // namespace kalvero
