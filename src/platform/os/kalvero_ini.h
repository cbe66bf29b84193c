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
};

struct KalveroIni {
    /// [Drives]: the directory under which network shares are mounted.
    fs::path MountRoot;
    MailTransport Mail;
};

/// The settings of the site in `cPatch`, with defaults for what its file does not say.
KalveroIni ReadKalveroIni(const fs::path& cPatch);

} // namespace kalvero
