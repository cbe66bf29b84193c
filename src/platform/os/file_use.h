// Whether other programs are using a file. Nothing here stops one that is open from being erased, so we must look.
#pragma once

#include "platform/os/file.h"

namespace kalvero {

/// Whether somebody holds a lock on the file or folder, by flock or by fcntl. False also when there is no telling.
bool IsLocked(const fs::path& path);

/// A text that tells the file from any other, and from itself after a change. Fit for a part of a name.
std::string StampOf(const fs::path& path);

/// A file that is to be erased once its content is safe elsewhere, which is right only while nobody adds to it.
class SettledFile {
public:
    /// Throws when the file is missing, or open for writing. Where that cannot be seen, as on a network share, it must
    /// have been left alone for ten seconds.
    explicit SettledFile(fs::path path);

    const fs::path& Path() const { return path_; }

    const std::string& Stamp() const { return stamp_; }

    /// Throws when it was written to or replaced in the meantime.
    void RequireUnchanged() const;

    /// Throws, and leaves the file, when it has changed or cannot be erased.
    void Erase() const;

private:
    fs::path path_;
    std::string stamp_;
};

} // namespace kalvero
