// Decodes the contents of mail parts, block by block.
#pragma once

#include "platform/os/file.h"

namespace kalvero {

enum class TransferEncoding { None, Base64, QuotedPrintable, Uuencode };

/// What a Content-Transfer-Encoding field names.
TransferEncoding TransferEncodingOf(std::string_view field);

/// Whether `line`, but for the blanks around it, has only the letters of base64.
bool IsBase64(std::string_view line);

/// May read `content` twice.
void DecodeContent(TransferEncoding encoding, const ByteSource& content, const ByteSink& sink);

/// Gives `text` in UTF-8. Text in an unknown `charset` is taken for that, or else for windows-1250.
void ConvertText(const std::string& charset, const ByteSource& text, const ByteSink& sink);

} // namespace kalvero
