// Writes the header fields and contents of mail. Whatever a text holds, it stays inside its own field, in lines that
// every server takes.
#pragma once

#include "platform/net/mail_address.h"
#include "platform/os/file.h"

namespace kalvero {

/// In double quotes, with those and the backslashes inside it escaped. Line breaks stay.
std::string Quoted(std::string_view text);

/// A whole field, such as Subject, with its CR LF.
std::string TextField(std::string_view field, std::string_view text);

/// The same for From or To. Throws for an address that is none.
std::string AddressField(std::string_view field, std::span<const MailAddress> addresses);

/// A parameter such as filename, with the semicolon in front of it.
std::string ParameterText(std::string_view key, std::string_view value);

/// In one piece.
std::string ToBase64(std::string_view bytes);

/// Hands `sink` a content of any length as lines of base64.
void WriteBase64(const ByteSource& content, const ByteSink& sink);

} // namespace kalvero
