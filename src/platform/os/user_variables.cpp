#include "platform/os/user_variables.h"

#include "platform/os/site.h"
#include "platform/os/staged_file.h"
#include "platform/os/system.h"
#include "platform/os/text.h"

#include <fmt/core.h>

#include <charconv>
#include <fcntl.h>
#include <sys/file.h>

namespace kalvero {
namespace {

/// With "%" and two hexadecimal digits for what would end a key, a line or a file's name.
std::string Escaped(std::string_view text)
{
    std::string escaped;
    for (const char byte : text)
        escaped += Contains("%=/\r\n", {&byte, 1}) ? fmt::format("%{:02X}", int{byte}) : std::string(1, byte);
    return escaped;
}

std::string Unescaped(std::string_view escaped)
{
    std::string text;
    for (size_t at = 0; at < escaped.size(); ++at) {
        // A "%" without two hexadecimal digits, as a hand may write one, stands for itself.
        const auto* digits = escaped.data() + at + 1;
        unsigned char byte = 0;
        if (escaped[at] == '%' && at + 2 < escaped.size() &&
            std::from_chars(digits, digits + 2, byte, 16).ptr == digits + 2) {
            text += static_cast<char>(byte);
            at += 2;
        } else {
            text += escaped[at];
        }
    }
    return text;
}

UserVariables::Values Parse(std::string_view content)
{
    UserVariables::Values values;
    for (const auto& line : SplitLines(content)) {
        if (const auto pair = SplitAtFirst(line, "="))
            values[Unescaped(pair->before)] = Unescaped(pair->after);
    }
    return values;
}

} // namespace

UserVariables::UserVariables(std::string_view xUser)
    : file_(ConfigDirectory() / (Escaped(Upper(Trim(xUser))) + ".vars"))
{
}

std::string UserVariables::operator()(const std::string& cKey) const
{
    return Parse(TryReadFile(file_).value_or(""))[cKey];
}

void UserVariables::Store(const Values& values)
{
    fs::create_directories(file_.parent_path());
    // Or of two writers at once, the later would undo what the earlier stored.
    const File lock(file_.parent_path(), O_RDONLY | O_DIRECTORY);
    flock(lock.Descriptor(), LOCK_EX);

    auto all = values;
    all.merge(Parse(Exists(file_) ? ReadFile(file_) : ""));
    StagedFile file(file_, kPrivateMode);
    for (const auto& [cKey, cValue] : all)
        file.Write(fmt::format("{}={}\n", Escaped(cKey), Escaped(cValue)));
    file.Publish(IfTaken::Replace);
}

} // namespace kalvero
