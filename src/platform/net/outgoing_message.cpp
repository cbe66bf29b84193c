#include "platform/net/outgoing_message.h"

#include "platform/net/mime_writing.h"
#include "platform/os/encoding.h"
#include "platform/os/system.h"
#include "platform/os/text.h"

#include <fmt/chrono.h>

#include <ctime>

namespace kalvero {
namespace {

constexpr std::string_view kBase64Follows = "Content-Transfer-Encoding: base64\r\n\r\n";

std::string DateField()
{
    // Not strftime, whose names of days and months follow the user's language.
    return fmt::format("Date: {:%a, %d %b %Y %H:%M:%S %z}\r\n", fmt::localtime(std::time(nullptr)));
}

void WriteAttachment(const File& file, const ByteSink& sink)
{
    // Never a text type, whose line ends and charset a server may change on the way.
    const auto name = file.Path().filename().string();
    sink(fmt::format("Content-Type: application/octet-stream{}\r\nContent-Disposition: attachment{}\r\n{}",
                     ParameterText("name", name), ParameterText("filename", name), kBase64Follows));
    WriteBase64([&](const ByteSink& encode) { file.ReadRange(0, file.Size(), encode); }, sink);
}

} // namespace

OutgoingMessage::OutgoingMessage(const MailAddress& from, std::span<const MailAddress> to, std::string_view subject,
                                 std::string_view text)
    : text_(ReplaceAll(ReplaceAll(Txt(text), "\r\n", "\n"), "\n", "\r\n"))
{
    const auto domain = Trim(from.address.substr(from.address.find('@') + 1));
    header_ = DateField() + AddressField("From", {&from, 1}) + AddressField("To", to) + TextField("Subject", subject) +
              TextField("Message-ID", fmt::format("<{}@{}>", GuidGen(), domain)) + "MIME-Version: 1.0\r\n";
}

void OutgoingMessage::WriteTo(const ByteSink& sink) const
{
    sink(header_);
    if (files_.empty())
        return WriteText(sink);

    const auto boundary = GuidGen();
    sink(fmt::format("Content-Type: multipart/mixed{}\r\n\r\n--{}\r\n", ParameterText("boundary", boundary), boundary));
    WriteText(sink);
    for (const auto& file : files_) {
        sink(fmt::format("\r\n--{}\r\n", boundary));
        WriteAttachment(*file, sink);
    }
    sink(fmt::format("\r\n--{}--\r\n", boundary));
}

void OutgoingMessage::WriteText(const ByteSink& sink) const
{
    sink(fmt::format("Content-Type: text/plain; charset=utf-8\r\n{}", kBase64Follows));
    WriteBase64([this](const ByteSink& encode) { encode(text_); }, sink);
}

} // namespace kalvero
