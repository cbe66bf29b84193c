// A folder of this process for the files of one input, emptied before each.
#pragma once

#include "platform/os/site.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace kalvero::fuzz {

namespace fs = std::filesystem;

/// An empty folder, the same one for every input; removed when the process ends normally. It is also the folder of
/// the platform's default log, which would otherwise grow in the current one.
inline const fs::path& FreshFolder()
{
    static const struct Holder {
        fs::path path;
        Holder()
        {
            std::string pattern = (fs::temp_directory_path() / "kalvero-fuzz-XXXXXX").string();
            if (!mkdtemp(pattern.data()))
                std::abort();
            path = pattern;
            SetSrvPatch(path);
        }
        ~Holder() { fs::remove_all(path); }
    } holder;
    for (const auto& entry : fs::directory_iterator(holder.path))
        fs::remove_all(entry.path());
    return holder.path;
}

inline void WriteBytes(const fs::path& path, std::string_view bytes)
{
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

/// Stops the run with a reason that libFuzzer keeps next to the input.
[[noreturn]] inline void Fail(const std::string& reason)
{
    std::fprintf(stderr, "broken promise: %s\n", reason.c_str());
    std::abort();
}

inline void Require(bool promise, const std::string& reason)
{
    if (!promise)
        Fail(reason);
}

} // namespace kalvero::fuzz
