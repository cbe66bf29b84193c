// The encodings of mail: of header texts, of header parameters and of contents.
#pragma once

#include "platform/os/file.h"

#include <map>

namespace kalvero {

/// The text of a header, in UTF-8. Bytes in no declared charset are UTF-8 or else windows-1250.
std::string DecodeHeaderText(const std::string& field);

/// A header such as Content-Type: `text/xml; name="a.xml"`.
struct StructuredField {
    std::string value;
    /// By name in upper case, decoded like a header's text.
    std::map<std::string, std::string> parameters;
};

StructuredField ParseStructuredField(std::string_view field);

/// Whether a content with this Content-Transfer-Encoding needs decoding.
bool IsEncoded(const std::string& transferEncoding);

void DecodeContent(const std::string& transferEncoding, const ByteSource& content, const ByteSink& sink);

/// Gives `text` in UTF-8. An unknown `charset` is guessed like that of a header.
void ConvertText(const std::string& charset, const ByteSource& text, const ByteSink& sink);

} // namespace kalvero
