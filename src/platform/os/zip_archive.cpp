#include "platform/os/zip_archive.h"

#include "platform/os/encoding.h"

#include <fmt/core.h>
#include <zip.h>

#include <sys/stat.h>

namespace kalvero {
namespace {

zip_t* Open(const fs::path& path)
{
    int code = 0;
    if (auto* archive = zip_open(path.c_str(), ZIP_RDONLY, &code))
        return archive;
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    const std::string reason = zip_error_strerror(&error);
    zip_error_fini(&error);
    throw std::runtime_error(reason);
}

ZipEntry::Kind KindOf(zip_t* archive, size_t index, std::string_view name)
{
    // The upper half of the attributes is the file's mode, when the packer's system has such a thing.
    zip_uint32_t attributes = 0;
    zip_file_get_external_attributes(archive, index, 0, nullptr, &attributes);
    if (S_ISLNK(attributes >> 16))
        return ZipEntry::Kind::Link;
    return name.ends_with('/') || name.ends_with('\\') ? ZipEntry::Kind::Folder : ZipEntry::Kind::File;
}

} // namespace

ZipArchive::ZipArchive(const fs::path& path) : archive_(Open(path), zip_discard) {}

std::vector<ZipEntry> ZipArchive::ViewZip() const
{
    std::vector<ZipEntry> entries;
    const auto count = static_cast<size_t>(zip_get_num_entries(archive_.get(), 0));
    for (size_t index = 0; index < count; ++index) {
        zip_stat_t status;
        if (zip_stat_index(archive_.get(), index, ZIP_FL_ENC_RAW, &status) != 0)
            throw std::runtime_error(zip_strerror(archive_.get()));
        // Polish Windows packs names in its DOS code page.
        const auto name = IsUtf8(status.name) ? std::string(status.name) : FromCp852(status.name);
        entries.push_back({name, KindOf(archive_.get(), index, name), status.size, index});
    }
    return entries;
}

void ZipArchive::Read(const ZipEntry& entry, const ByteSink& sink) const
{
    const auto fail = [&](std::string_view reason) {
        throw std::runtime_error(fmt::format("cannot read {}: {}", entry.name, reason));
    };
    const auto close = [](zip_file_t* open) { zip_fclose(open); };
    const std::unique_ptr<zip_file_t, decltype(close)> file(zip_fopen_index(archive_.get(), entry.index, 0));
    if (!file)
        fail(zip_strerror(archive_.get()));

    char buffer[65536];
    auto left = entry.size;
    // The CRC is checked by the read that finds the end.
    while (const auto count = zip_fread(file.get(), buffer, sizeof buffer)) {
        if (count < 0)
            fail(zip_file_strerror(file.get()));
        const std::string_view block(buffer, static_cast<size_t>(count));
        if (block.size() > left)
            fail("it is larger than declared");
        left -= block.size();
        sink(block);
    }
    if (left > 0)
        fail("it is smaller than declared");
}

} // namespace kalvero
