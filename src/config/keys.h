// The keys of Kalvero.Cfg that fill a text of a record.
#pragma once

#include "config/records.h"

#include <string_view>

namespace kalvero {

template <typename Record>
struct Key {
    std::string_view name;
    std::string Record::*field;
};

/// In the order in which they are saved.
inline constexpr Key<Globals> kGlobalKeys[] = {
    {"Dir", &Globals::cDir},         {"Mail", &Globals::cMail},       {"Pass", &Globals::cPass},
    {"MailSet", &Globals::cMailSet}, {"PlikIni", &Globals::cPlikIni}, {"DirCmd", &Globals::cDirCmd},
};

inline constexpr Key<FtpSource> kFtpKeys[] = {
    {"FtpServer", &FtpSource::FtpServer},
    {"FtpUser", &FtpSource::FtpUser},
    {"FtpPass", &FtpSource::FtpPass},
    {"FtpDir", &FtpSource::FtpDir},
};

inline constexpr Key<ReceiptPrinter> kReceiptPrinterKeys[] = {
    {"FiskalPort", &ReceiptPrinter::FiskalPort},
    {"FiskalMode", &ReceiptPrinter::FiskalMode},
};

inline constexpr Key<Database> kDatabaseKeys[] = {
    {"Host", &Database::Host},
    {"Baza", &Database::Baza},
    {"User", &Database::User},
    {"Pass", &Database::Pass},
};

inline constexpr Key<Database> kMailStorageKeys[] = {
    {"Data", &Database::Data},
    {"Path", &Database::Path},
    {"Param", &Database::Param},
};

} // namespace kalvero
