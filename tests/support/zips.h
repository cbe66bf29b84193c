// Zip files written byte by byte, so that a test can make them lie.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kalvero {

struct Packed {
    std::string name;
    std::string content;
    /// In place of the true ones.
    std::optional<uint64_t> size;
    std::optional<uint32_t> crc;
    uint32_t mode = 0;
    uint16_t flags = 0;
};

inline constexpr uint16_t kEncrypted = 1;
inline constexpr uint16_t kUtf8Name = 1 << 11;

/// Deflated, in the 64-bit form.
std::string ZipOf(const std::vector<Packed>& entries);

} // namespace kalvero
