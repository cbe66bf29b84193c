// Zip files written byte by byte, so that a test can make them lie.

#include "support/zips.h"

#include <zlib.h>

namespace kalvero {
namespace {

std::string Number(size_t width, uint64_t value)
{
    std::string bytes;
    for (; bytes.size() < width; value >>= 8)
        bytes += static_cast<char>(value & 0xFF);
    return bytes;
}

const Bytef* BytesOf(const std::string& text)
{
    return reinterpret_cast<const Bytef*>(text.data());
}

std::string Deflated(const std::string& content)
{
    auto size = compressBound(content.size());
    std::string stream(size, '\0');
    compress(reinterpret_cast<Bytef*>(stream.data()), &size, BytesOf(content), content.size());
    // Without zlib's own header and checksum.
    return stream.substr(2, size - 6);
}

} // namespace

std::string ZipOf(const std::vector<Packed>& entries)
{
    constexpr uint64_t kVersion = 45, kUnix = 3 << 8, kDeflate = 8, kSeeExtra = ~uint64_t{0};

    std::string files;
    std::string directory;
    for (const auto& [name, content, size, crc, mode, flags] : entries) {
        const auto data = Deflated(content);
        const auto extra =
            Number(2, 1) + Number(2, 16) + Number(8, size.value_or(content.size())) + Number(8, data.size());
        const auto common = Number(2, kVersion) + Number(2, flags) + Number(2, kDeflate) + Number(4, 0) +
                            Number(4, crc.value_or(crc32_z(0, BytesOf(content), content.size()))) +
                            Number(8, kSeeExtra) + Number(2, name.size()) + Number(2, extra.size());
        directory += "PK\1\2" + Number(2, kUnix | kVersion) + common + Number(6, 0) + Number(4, mode << 16) +
                     Number(4, files.size()) + name + extra;
        files += "PK\3\4" + common + name + extra + data;
    }
    return files + directory + "PK\5\6" + Number(4, 0) + Number(2, entries.size()) + Number(2, entries.size()) +
           Number(4, directory.size()) + Number(4, files.size()) + Number(2, 0);
}

} // namespace kalvero
