// A new mail: a plain text, and any number of attached files.
#pragma once

#include "platform/net/mail_address.h"
#include "platform/os/file.h"

#include <vector>

namespace kalvero {

class OutgoingMessage {
public:
    /// Throws for an address that is none.
    OutgoingMessage(const MailAddress& from, std::span<const MailAddress> to, std::string_view subject,
                    std::string_view text);

    /// Opens the file now, and reads it only when the message is written.
    void AttachFile(const fs::path& path) { files_.push_back(OpenPlainFile(path)); }

    /// Hands `sink` the whole message, block by block.
    void WriteTo(const ByteSink& sink) const;

private:
    void WriteText(const ByteSink& sink) const;

    std::string header_;
    std::string text_;
    std::vector<std::unique_ptr<File>> files_;
};

} // namespace kalvero
