// An open file, and the simple things done with one. Every failure is a std::system_error that names the file.
#pragma once

#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace kalvero {

namespace fs = std::filesystem;

/// Takes a long content block by block.
using ByteSink = std::function<void(std::string_view block)>;

/// Hands such a content to a sink.
using ByteSource = std::function<void(const ByteSink&)>;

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

    /// Hands `sink` the bytes from `begin` up to `end`, all of which must be there. Leaves the position alone.
    void ReadRange(uint64_t begin, uint64_t end, const ByteSink& sink) const;

    /// Writes all of `bytes`.
    void Write(std::string_view bytes);

    /// Cuts the file to `size`, and goes on writing from there.
    void Truncate(uint64_t size);

    uint64_t Size() const;

    /// Returns when what was written is on the disk.
    void Sync();

    /// Locks the file until it is closed. False only when somebody else has: not every file system has locks.
    bool TryLock();

    /// Closes the file and reports a failure, for that is when a network share tells of a full disk.
    void Close();

    int Descriptor() const { return descriptor_; }
    const fs::path& Path() const { return path_; }

private:
    fs::path path_;
    int descriptor_;
};

/// Opens a regular file for reading, and refuses a directory or a device.
std::unique_ptr<File> OpenPlainFile(const fs::path& path);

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
