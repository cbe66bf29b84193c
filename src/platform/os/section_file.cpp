#include "platform/os/section_file.h"

#include "platform/os/text.h"

#include <fmt/core.h>

#include <algorithm>

namespace kalvero {
namespace {

std::optional<std::string> HeaderName(std::string_view line)
{
    const auto header = Trim(ReplaceAll(line, "\t", " "));
    if (!header.starts_with('[') || !header.ends_with(']'))
        return std::nullopt;
    return Trim(header.substr(1, header.size() - 2));
}

auto Named(std::string_view cSection)
{
    return [name = Trim(cSection)](const Section& section) { return EqualsIgnoringCase(section.name, name); };
}

void DropBlankEnd(std::vector<std::string>& lines)
{
    while (!lines.empty() && IsBlank(lines.back()))
        lines.pop_back();
}

void AppendBlock(std::string& text, const std::vector<std::string>& lines)
{
    for (const auto& line : lines)
        text.append(line).append("\r\n");
    text += "\r\n";
}

} // namespace

SectionFile SectionFile::Parse(std::string_view bytes)
{
    const auto decoded = DecodeText(bytes);
    SectionFile file{.encoding = decoded.encoding};
    auto* lines = &file.preamble;
    for (auto& line : SplitLines(decoded.text)) {
        if (const auto name = HeaderName(line)) {
            DropBlankEnd(*lines);
            lines = &file[*name].lines;
        } else {
            lines->push_back(std::move(line));
        }
    }
    DropBlankEnd(*lines);
    return file;
}

SectionFile SectionFile::ReadOrEmpty(const fs::path& path)
{
    return Parse(TryReadFile(path).value_or(""));
}

std::vector<std::string> SectionFile::GetSection(std::string_view cSection) const
{
    const auto section = std::ranges::find_if(sections, Named(cSection));
    if (section == sections.end())
        return {};
    auto lines = section->lines;
    std::erase_if(lines, [](const auto& line) { return IsBlank(line) || IsComment(line); });
    return lines;
}

Section& SectionFile::operator[](std::string_view cSection)
{
    const auto section = std::ranges::find_if(sections, Named(cSection));
    return section != sections.end() ? *section : sections.emplace_back(Section{std::string(cSection), {}});
}

std::string SectionFile::ToBytes() const
{
    std::string text;
    if (!preamble.empty())
        AppendBlock(text, preamble);
    for (const auto& section : sections) {
        text += fmt::format("[{}]\r\n", section.name);
        AppendBlock(text, section.lines);
    }
    return EncodeText(text, encoding);
}

bool IsComment(std::string_view line)
{
    const auto first = line.find_first_not_of(" \t");
    return first != line.npos && (line[first] == ';' || line[first] == '#');
}

std::optional<std::string> ValueOf(std::string_view line, std::string_view key)
{
    const auto prefix = KeyLine(key, "");
    if (!line.starts_with(prefix))
        return std::nullopt;
    return Trim(line.substr(prefix.size()));
}

std::vector<std::string> ValuesOf(std::span<const std::string> lines, std::string_view key)
{
    std::vector<std::string> values;
    for (const auto& line : lines) {
        if (auto value = ValueOf(line, key))
            values.push_back(std::move(*value));
    }
    return values;
}

std::optional<std::string> LastValueOf(std::span<const std::string> lines, std::string_view key)
{
    const auto values = ValuesOf(lines, key);
    return values.empty() ? std::nullopt : std::optional(values.back());
}

std::string KeyLine(std::string_view key, std::string_view value)
{
    // The value may be a password, so only its key is named.
    if (value.find_first_of("\r\n") != value.npos)
        throw std::invalid_argument(fmt::format("a value of \"{}\" holds a line break", key));
    return fmt::format("{} = {}", key, value);
}

} // namespace kalvero
