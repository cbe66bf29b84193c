// Writes the mails that tests deliver.

#include "support/mails.h"

#include "platform/os/text.h"

#include <fmt/core.h>

namespace kalvero {

std::string CrLf(std::string_view text)
{
    return ReplaceAll(text, "\n", "\r\n");
}

std::string Base64(std::string_view bytes)
{
    constexpr std::string_view kDigits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    for (size_t at = 0; at < bytes.size(); at += 3) {
        const auto group = bytes.substr(at, 3);
        size_t bits = 0;
        for (size_t i = 0; i < 3; ++i)
            bits = bits << 8 | (i < group.size() ? static_cast<unsigned char>(group[i]) : 0u);
        for (size_t i = 0; i < 4; ++i)
            text += i <= group.size() ? kDigits[bits >> (18 - 6 * i) & 63] : '=';
        if ((at + 3) % 57 == 0 || at + 3 >= bytes.size())
            text += "\r\n";
    }
    return text;
}

std::string AttachedFile(std::string_view name, std::string_view content, std::string_view type)
{
    return fmt::format("Content-Type: {}\r\nContent-Disposition: attachment; filename=\"{}\"\r\n"
                       "Content-Transfer-Encoding: base64\r\n\r\n{}",
                       type, name, Base64(content));
}

std::string Multipart(const Lines& parts, std::string_view boundary)
{
    auto text = fmt::format("Content-Type: multipart/mixed;\r\n\tboundary=\"{}\"\r\n\r\nThis is MIME.", boundary);
    for (const auto& part : parts)
        text += fmt::format("\r\n--{}\r\n{}", boundary, part);
    return text + fmt::format("\r\n--{}--\r\n", boundary);
}

std::string Mail(std::string_view body)
{
    return fmt::format("From: Anna <anna@example.com>\r\nSubject: Orders\r\nMIME-Version: 1.0\r\n{}", body);
}

std::string MailWith(std::string_view name, std::string_view content)
{
    return Mail(Multipart({"\r\nPlease find attached.", AttachedFile(name, content)}));
}

} // namespace kalvero
