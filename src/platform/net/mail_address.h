// A sender or a recipient of mail.
#pragma once

#include <string>

namespace kalvero {

struct MailAddress {
    /// Of a bare address, or of any text that is followed by an address in angle brackets.
    static MailAddress Parse(std::string_view text);

    /// The first address of a received header field, which is still encoded. Any text gives some result.
    static MailAddress OfField(std::string_view field);

    /// As a person reads it: "name <address>", or the one of them that there is.
    std::string GetString() const;

    /// Whether `address` is one single address.
    bool IsUsable() const;

    /// The address in angle brackets, as headers and commands have it. Throws when it is not usable.
    std::string Bracketed() const;

    bool operator==(const MailAddress&) const = default;

    /// What a mail program shows. Any text, or none.
    std::string name;
    std::string address;
};

} // namespace kalvero
