// A site is the directory in which the program works. These are the names of its own files there.
#pragma once

#include "platform/os/file.h"

namespace kalvero {

inline constexpr std::string_view kExecutable = "Kalvero.exe";
inline constexpr std::string_view kConfigFile = "Kalvero.Cfg";
inline constexpr std::string_view kIniFile = "Kalvero.Ini";
inline constexpr std::string_view kConfigXml = "Konfig.Xml";
inline constexpr std::string_view kHostXml = "Host.Xml";
inline constexpr std::string_view kServiceBat = "Service.Bat";
inline constexpr std::string_view kHaltFile = "Halt.Cmd";
inline constexpr std::string_view kRunFile = "Kalvero.Run";
inline constexpr std::string_view kStopMonFile = "StopMon.Cmd";
inline constexpr std::string_view kStopKvrFile = "StopKvr.Dat";
inline constexpr std::string_view kSuperAdminFile = "SuperAdmin.Dat";
inline constexpr std::string_view kClientFile = "Klient.Dat";
inline constexpr std::string_view kProbeFile = "Host.Zz";
inline constexpr std::string_view kServiceLog = "Kalvero.Log";
inline constexpr std::string_view kDefaultLog = "Kalvero.Sys.Log";
inline constexpr std::string_view kMailLog = "MailRecv.Log";
inline constexpr std::string_view kSpamLog = "MailSpam.Log";
inline constexpr std::string_view kFtpLog = "FtpRecv.Log";
inline constexpr std::string_view kSqlLog = "SqlErr.Log";
inline constexpr std::string_view kUtility = "DbUtil.Exe";
inline constexpr std::string_view kUtilityMarker = "DbUtil.Run";
inline constexpr std::string_view kUtilityLog = "DbUtil.Log";

inline constexpr std::string_view kSpamFolder = "SPAM";
inline constexpr std::string_view kSavedFolder = "SAVED";
inline constexpr std::string_view kErrorFolder = "ERROR";
inline constexpr std::string_view kSiteFolders[] = {kSpamFolder, kSavedFolder, kErrorFolder, "DATA", "RESERVED"};

/// How the names of the hidden folders begin in which files wait to appear.
inline constexpr std::string_view kStagingPrefix = ".kalvero-staging-";
inline constexpr std::string_view kUnpackedPrefix = ".kalvero-unpacked-";

/// The mode of a new file that holds passwords.
inline constexpr mode_t kPrivateMode = 0600;

/// Sets the service root (`cPatch` throughout the code). Call it before any thread starts.
void SetSrvPatch(fs::path cPath);

/// The service root. Outside the service it is empty, which is the current directory.
const fs::path& GetSrvPatch();

} // namespace kalvero
