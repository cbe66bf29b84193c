// Writes the mails that tests deliver.
#pragma once

#include "support/site_fixture.h"

namespace kalvero {

/// `text` with CR LF in place of each LF.
std::string CrLf(std::string_view text);

/// In lines of 76 characters.
std::string Base64(std::string_view bytes);

/// A part in base64, with its headers.
std::string AttachedFile(std::string_view name, std::string_view content,
                         std::string_view type = "application/octet-stream");

/// A multipart with its header. Nested ones need different boundaries.
std::string Multipart(const Lines& parts, std::string_view boundary = "frontier");

/// A message from Anna about orders, whose content is the part or multipart `body`.
std::string Mail(std::string_view body);

/// A message with a covering letter and one attached file.
std::string MailWith(std::string_view name, std::string_view content);

} // namespace kalvero
