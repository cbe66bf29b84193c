// Reads a zip file. Whoever made it is not trusted. Every failure is an exception with the reason.
#pragma once

#include "platform/os/file.h"

#include <vector>

struct zip;

namespace kalvero {

struct ZipEntry {
    enum class Kind { File, Folder, Link };

    /// As the archive has it, with its path, in UTF-8.
    std::string name;
    Kind kind;
    /// What the archive declares.
    uint64_t size;
    size_t index;
};

class ZipArchive {
public:
    explicit ZipArchive(const fs::path& path);

    /// The entries, in the archive's order.
    std::vector<ZipEntry> ViewZip() const;

    /// Hands `sink` the content, and never more than was declared. Only when this returns was it whole and sound.
    void Read(const ZipEntry& entry, const ByteSink& sink) const;

private:
    std::unique_ptr<zip, void (*)(zip*)> archive_;
};

} // namespace kalvero
