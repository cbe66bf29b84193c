// Kalvero.Cfg: what is read, saved by the settings dialogs and read again gives the same records.
//
// A save may also refuse a value that would not read back, such as a lone CR. Two differences are the save's own: it
// trims the items of [Def] and [Host], and it puts the keys of the dialog first in [Param], which moves them among the
// free parameters but not among those of their own name.
#include "config/reader.h"
#include "config/writer.h"
#include "platform/os/site.h"
#include "platform/os/text.h"
#include "scratch.h"

#include <algorithm>
#include <functional>

using namespace kalvero;

namespace {

Configuration AsSaved(Configuration config)
{
    for (auto& definition : config.oDefCmd) {
        definition.Maska = Trim(definition.Maska);
        definition.Akcja = Trim(definition.Akcja);
    }
    for (auto& host : config.oHosts)
        host = {.Name = Trim(host.Name), .Host = Trim(host.Host), .Mail = Trim(host.Mail)};
    std::ranges::stable_sort(config.aParam, {}, &Parameter::cParName);
    return config;
}

/// A save either succeeds or refuses, with a reason, and leaves the file as it was.
bool Saved(const std::function<void()>& save, const fs::path& folder)
{
    const auto before = ReadFile(folder / kConfigFile);
    try {
        save();
        return true;
    } catch (const std::exception&) {
        fuzz::Require(ReadFile(folder / kConfigFile) == before, "a refused save has changed the file");
        return false;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto& folder = fuzz::FreshFolder();
    fuzz::WriteBytes(folder / kConfigFile, std::string_view(reinterpret_cast<const char*>(data), size));

    const auto read = GetKonfigObj(folder);
    if (!Saved([&] { WriteDefSec(folder, read.oDefCmd, read.globals); }, folder) ||
        !Saved([&] { WriteHostSec(folder, read.oHosts); }, folder))
        return 0;
    if (AsSaved(GetKonfigObj(folder)) != AsSaved(read))
        fuzz::Fail("the saved file reads differently:\n" + ReadFile(folder / kConfigFile));
    return 0;
}
