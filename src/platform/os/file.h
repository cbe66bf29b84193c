// An open file, and the simple things done with one. Every failure is a std::system_error that names the file.
#pragma once

#include <filesystem>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace kalvero {

namespace fs = std::filesystem;

/// Throws the error in errno as "cannot <verb> <path>: <reason>".
[[noreturn]] void ThrowFileError(std::string_view verb, const fs::path& path);

class File {
public:
    /// `flags` and `mode` are those of open(2).
    File(fs::path path, int flags, mode_t mode = 0666);
    ~File();
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    /// The bytes that were read into `buffer`: none at the end of the file.
    std::string_view Read(std::span<char> buffer);

    /// Writes all of `bytes`.
    void Write(std::string_view bytes);

    /// Returns when what was written is on the disk.
    void Sync();

    int Descriptor() const { return descriptor_; }
    const fs::path& Path() const { return path_; }

private:
    fs::path path_;
    int descriptor_;
};

/// The content of a regular file, or its first `limit` bytes.
std::string ReadFile(const fs::path& path, size_t limit = std::numeric_limits<size_t>::max());

/// The same for a file that need not be there: nothing when it is missing or cannot be read.
std::optional<std::string> TryReadFile(const fs::path& path, size_t limit = std::numeric_limits<size_t>::max());

/// Creates an empty file, or empties the one that is there.
void CreateEmptyFile(const fs::path& path);

/// False also when there is no telling.
bool Exists(const fs::path& path);

/// Returns whether a file was erased.
bool Erase(const fs::path& path);

/// Renames in one step. Returns false, and changes nothing, when `to` exists.
bool RenameToNew(const fs::path& from, const fs::path& to);

} // namespace kalvero
