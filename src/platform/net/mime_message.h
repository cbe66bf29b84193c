// A received message, taken apart. Contents stay in the message's file, and are decoded from there when asked for.
//
// The parts are found here, and not by GMime's parser: that one overflows the stack on a crafted address header, and
// takes over a hundred times a message's size in memory for one of many small parts.
#pragma once

#include "platform/net/mail_address.h"
#include "platform/net/mime_contents.h"

#include <map>
#include <vector>

namespace kalvero {

class MimePart {
public:
    /// Also true of a forwarded message.
    bool IsMultiPart() const { return !parts_.empty(); }

    bool IsForwarded() const;

    /// Tells it from the other parts of its message.
    std::string UniqueString() const { return std::to_string(number_); }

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

    size_t number_ = 0;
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

    /// The first header field of that name, as it was written but in one line. Nothing when the message has none.
    /// Only From, To, Cc, Bcc, Subject, Date and Message-ID are kept.
    std::optional<std::string> GetRawHeader(std::string_view cName) const;

    /// The same decoded to UTF-8, and empty when there is none.
    std::string GetHeader(std::string_view cName) const;

    std::string GetSubject() const { return GetHeader("Subject"); }

    /// Nothing when the message names no sender.
    std::optional<MailAddress> GetFrom() const;

    /// Hands `sink` the message without the header fields of those names. The body stays as it is, byte for byte.
    void CopyWithout(std::span<const std::string_view> names, const ByteSink& sink) const;

private:
    const File* file_;
    uint64_t size_;
    std::vector<MimePart> content_;
    /// By the name in upper case.
    std::map<std::string, std::string> fields_;
};

} // namespace kalvero
