// Kalvero.Ini: the optional settings that tie a site to this machine.
#pragma once

#include "platform/os/file.h"

namespace kalvero {

/// Whether a connection to a mail server is encrypted. Auto: whenever the server offers it.
enum class TlsPolicy { Auto, Require, Off };

/// [Mail]: how mail servers are reached.
struct MailTransport {
    int Pop3Port = 110;
    TlsPolicy Tls = TlsPolicy::Auto;
    /// The certificates to trust in place of the system's. Empty when there are none.
    fs::path CaFile;
    int SmtpPort = 25;
};

/// [Mail]: who stands in when a mail has no sender or recipient of its own. Each is empty when it is not set.
struct MailDefaults {
    std::string Sender;
    std::string Password;
    std::string Fallback;
};

struct KalveroIni {
    /// [Drives]: the directory under which network shares are mounted.
    fs::path MountRoot;
    MailTransport Mail;
    MailDefaults Defaults;
};

/// The `value` of a `key` of MailDefaults, where there is no doing without it. Throws when it is not set.
const std::string& RequiredSetting(const std::string& value, std::string_view key);

/// The settings of the site in `cPatch`, with defaults for what its file does not say.
KalveroIni ReadKalveroIni(const fs::path& cPatch);

} // namespace kalvero
