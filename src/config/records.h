// What Kalvero.Cfg says, in memory. docs/configuration.md describes the file.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace kalvero {

/// The keys of [Param] that the settings dialog saves.
struct Globals {
    /// The directory of outgoing documents.
    std::string cDir;
    /// The main mailbox, user@server, and its password.
    std::string cMail;
    std::string cPass;
    /// Flags by position, on when "T": log in to send mail; log in with the whole address.
    std::string cMailSet;
    /// PlikIni and Katalog of a definition that names no profile.
    std::string cPlikIni;
    std::string cDirCmd;

    bool operator==(const Globals&) const = default;
};

/// A watched-file rule.
struct Definition {
    /// The file mask.
    std::string Maska;
    /// The action: DELETE, COPY, MOVE, or a command template.
    std::string Akcja;
    /// The directory of the command utility.
    std::string Katalog;
    /// The ini file of a command; the target directory of COPY and MOVE.
    std::string PlikIni;
    /// The profile named before the action, whether or not there is such a profile.
    std::optional<std::string> Profil;

    // From Konfig.Xml only.
    std::string Typ;
    int Bufor = 0;

    bool operator==(const Definition&) const = default;
};

/// A recipient of outgoing documents.
struct HostRecord {
    std::string Name;
    std::string Host;
    std::string Mail;

    // From Host.Xml only.
    std::string Typ;
    int TimeS = 0;
    int TimeJ = 0;
    std::string TimeT;
    int Readed = 0;
    std::string LastOk;
    std::string LastErr;

    bool operator==(const HostRecord&) const = default;
};

/// A signal file to create at a time of day ("HH:MM") or every nn minutes ("MM:nn"), and the text to log then.
struct Action {
    std::string cActTime;
    std::string cActFile;
    std::string cActText;

    bool operator==(const Action&) const = default;
};

struct RuleMailbox {
    std::string cMailHost;
    std::string cMailUser;
    std::string cMailPass;
    std::string cMailRule;

    bool operator==(const RuleMailbox&) const = default;
};

struct Rule {
    std::string cRuleName;
    /// The verb, then its arguments. Never empty.
    std::vector<std::string> aRule;

    bool operator==(const Rule&) const = default;
};

struct Database {
    std::string Host;
    /// 0 when none is given.
    int Port = 0;
    /// The database's name.
    std::string Baza;
    std::string User;
    std::string Pass;

    // From [Tolmera] only: the date format in SQL text, the directory of attachments, the storage options.
    std::string Data;
    std::string Path;
    std::string Param;

    bool operator==(const Database&) const = default;
};

struct FtpSource {
    std::string FtpServer;
    std::string FtpUser;
    std::string FtpPass;
    std::string FtpDir;
    /// A complete file is one that holds "OK!".
    bool lFtpOk = false;

    bool operator==(const FtpSource&) const = default;
};

struct ReceiptPrinter {
    std::string FiskalPort;
    std::string FiskalMode;

    bool operator==(const ReceiptPrinter&) const = default;
};

/// A line of [Param] that no fixed key took.
struct Parameter {
    std::string cParName;
    std::string cParValue;

    bool operator==(const Parameter&) const = default;
};

struct Configuration {
    Globals globals;
    int nBufor = 1;
    FtpSource aFtp;
    ReceiptPrinter aFisk;
    std::vector<Parameter> aParam;
    std::vector<Definition> oDefCmd;
    std::vector<HostRecord> oHosts;
    std::vector<Action> aAction;
    std::vector<RuleMailbox> aMail;
    std::vector<Rule> aRules;
    Database aCrm;
    Database aForum;
    /// The ERP database, from [Tolmera].
    Database aQvo;
    std::vector<std::string> aMailInfo;

    bool operator==(const Configuration&) const = default;
};

} // namespace kalvero
