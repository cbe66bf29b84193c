// A received message, taken apart. Contents stay in the message's file, and are decoded from there when asked for.
//
// The parts are found here, and not by GMime's parser: that one overflows the stack on a crafted address header, and
// takes over a hundred times a message's size in memory for one of many small parts.
#pragma once

#include "platform/net/mime_contents.h"

#include <vector>

namespace kalvero {

class MimePart {
public:
    /// Also true of a forwarded message.
    bool IsMultiPart() const { return !parts_.empty(); }

    /// The parts of a multipart.
    const std::vector<MimePart>& GetContent() const { return parts_; }

    /// The type and, when it has one, the charset: "text/plain; charset=utf-8".
    std::string GetContentType() const;

    /// In UTF-8, and otherwise as the sender wrote it, path and all. Empty when there is none.
    const std::string& GetFileName() const { return fileName_; }

    /// Hands `sink` the content as the sender attached it, byte for byte.
    void GetMessage(const ByteSink& sink) const;

    /// The same, converted to UTF-8.
    void GetText(const ByteSink& sink) const;

private:
    friend class MimeParser;

    std::string type_;
    std::string charset_;
    std::string fileName_;
    TransferEncoding transferEncoding_ = TransferEncoding::None;
    std::vector<MimePart> parts_;
    const File* file_ = nullptr;
    uint64_t begin_ = 0;
    uint64_t end_ = 0;
};

class MimeMessage {
public:
    /// Reads the message that `file` holds, however malformed: what cannot be taken apart is a part of plain text.
    /// Throws for one of absurdly many or deep parts. The file must outlive this object, and may be appended to.
    explicit MimeMessage(File& file);

    /// The parts of a multipart message; of any other, its one part.
    const std::vector<MimePart>& GetContent() const { return content_; }

    /// In UTF-8, and empty when the message has none.
    const std::string& GetFrom() const { return from_; }
    const std::string& GetSubject() const { return subject_; }

private:
    std::vector<MimePart> content_;
    std::string from_;
    std::string subject_;
};

} // namespace kalvero
