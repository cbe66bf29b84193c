// A text file in sections, the form of Kalvero.Cfg and Kalvero.Ini.
//
// A header is a line with a name in square brackets. Names ignore letter case and the spaces around them, and a
// section that occurs twice is one section. A line that begins with ";" or "#" is a comment.
#pragma once

#include "platform/os/encoding.h"
#include "platform/os/file.h"

#include <vector>

namespace kalvero {

struct Section {
    std::string name;
    /// As stored, comments included, but without the blank lines at the end.
    std::vector<std::string> lines;
};

struct SectionFile {
    Encoding encoding;
    /// The lines before the first header.
    std::vector<std::string> preamble;
    std::vector<Section> sections;

    static SectionFile Parse(std::string_view bytes);

    /// A file that is missing or cannot be read is empty.
    static SectionFile ReadOrEmpty(const fs::path& path);

    /// The lines of a section as stored, without blank lines and comments. None when there is no such section.
    std::vector<std::string> GetSection(std::string_view cSection) const;

    /// The section of that name; an empty one is added at the end when there is none.
    Section& operator[](std::string_view cSection);

    /// The file's content: CR LF after each line and an empty line after each section. Throws for a letter that
    /// the encoding lacks.
    std::string ToBytes() const;
};

bool IsComment(std::string_view line);

/// The trimmed value when `line` begins with exactly `key`, a space, "=" and a space.
std::optional<std::string> ValueOf(std::string_view line, std::string_view key);

/// The values of all such lines, in order.
std::vector<std::string> ValuesOf(std::span<const std::string> lines, std::string_view key);

/// The value of the last such line.
std::optional<std::string> LastValueOf(std::span<const std::string> lines, std::string_view key);

/// The line that ValueOf reads. Throws for a value with a line break, which would add lines of its own.
std::string KeyLine(std::string_view key, std::string_view value);

} // namespace kalvero
