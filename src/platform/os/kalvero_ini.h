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
    /// The seconds for which a server of the service may be silent. 0 leaves its own time-out.
    int Timeout = 0;
};

/// [Mail]: who stands in when a mail has no sender or recipient of its own. Each is empty when it is not set.
struct MailDefaults {
    std::string Sender;
    std::string Password;
    std::string Fallback;
};

/// [Database]: the ERP database of this site's desktops.
struct SiteDatabase {
    std::string Host = "embedded";
    int Port = 0;
    std::string Baza = "DATA/erp.db";
};

/// [Printers], as the file writes them.
struct PrinterSettings {
    /// The devices or files that get receipts and labels. Each is empty when it is not set.
    std::string Receipts;
    std::string Labels;
    /// The folder in which receipts wait.
    std::string Spool = "DATA/RECEIPTS";
};

/// [Production]: how the plant works. The flags are on when they say "Tak".
struct ProductionSettings {
    /// The kind of production; "L" and "P" have a meaning.
    std::string Typ;
    /// Materials are returned batch by batch.
    bool Part = false;
    /// Orders of status 0, and of status 6, have demands to show as well.
    bool MonP = false;
    bool MonZ = false;
};

struct KalveroIni {
    /// [Drives]: the directory under which network shares are mounted.
    fs::path MountRoot;
    MailTransport Mail;
    MailDefaults Defaults;
    SiteDatabase Database;
    PrinterSettings Printers;
    ProductionSettings Production;
    /// [Edition]: the tax number of the fiscal print module's customer.
    std::string TaxNumber;
};

/// The `value` of a `key`, where there is no doing without it. Throws when it is not set.
const std::string& RequiredSetting(const std::string& value, std::string_view section, std::string_view key);

/// The settings of the site in `cPatch`, with defaults for what its file does not say.
KalveroIni ReadKalveroIni(const fs::path& cPatch);

/// The same from a file of any name. Throws when it cannot be read.
KalveroIni ReadKalveroIni(const fs::path& cPatch, const fs::path& cFile);

} // namespace kalvero
