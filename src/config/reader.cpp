#include "config/reader.h"

#include "config/keys.h"
#include "platform/os/paths.h"
#include "platform/os/section_file.h"
#include "platform/os/site.h"
#include "platform/os/text.h"
#include "platform/os/xml_table.h"

#include <algorithm>
#include <map>

namespace kalvero {
namespace {

struct Profile {
    std::string cDirCmd;
    std::string cPlikIni;
};

using Profiles = std::map<std::string, Profile>;

/// Fills the field of the key that `line` holds. Returns false when it holds none of `keys`.
template <typename Record, size_t Count>
bool TakeKey(std::string_view line, const Key<Record> (&keys)[Count], Record& record)
{
    for (const auto& key : keys) {
        if (const auto value = ValueOf(line, key.name)) {
            record.*key.field = *value;
            return true;
        }
    }
    return false;
}

/// The items between semicolons, untrimmed, without the blank ones.
std::vector<std::string> Line2Tab(std::string_view cLine)
{
    auto items = Split(cLine, ';');
    std::erase_if(items, IsBlank);
    return items;
}

void ReadParam(const SectionFile& file, Configuration& config)
{
    for (const auto& line : file.GetSection("Param")) {
        const bool taken = TakeKey(line, kGlobalKeys, config.globals) || TakeKey(line, kFtpKeys, config.aFtp) ||
                           TakeKey(line, kReceiptPrinterKeys, config.aFisk);
        const bool alsoListed = ValueOf(line, "DirCmd") || ValueOf(line, "PlikIni");
        if (line.starts_with("FtpOk = TRUE"))
            config.aFtp.lFtpOk = true;
        else if (const auto pair = SplitAtFirst(line, "="); pair && (!taken || alsoListed))
            config.aParam.push_back({Trim(pair->before), Trim(pair->after)});
    }
}

/// A key that the profile's section lacks keeps its value from the `previous` profile.
Profile GetProfil(const SectionFile& file, std::string_view cProf, const Profile& previous)
{
    const auto lines = file.GetSection(cProf);
    return {LastValueOf(lines, "DirCmd").value_or(previous.cDirCmd),
            LastValueOf(lines, "PlikIni").value_or(previous.cPlikIni)};
}

Profiles ReadProfiles(const SectionFile& file)
{
    Profiles profiles;
    Profile profile;
    for (const auto& name : file.GetSection("Profile")) {
        profile = GetProfil(file, name, profile);
        profiles.emplace(name, profile);
    }
    return profiles;
}

/// Moves a leading "(name)" from the action to the profile, whose directories then replace the defaults.
void ApplyProfile(Definition& definition, const Profiles& profiles)
{
    const auto prefix = SplitAtFirst(definition.Akcja, ")");
    if (!prefix || !prefix->before.starts_with('('))
        return;
    definition.Profil = prefix->before.substr(1);
    definition.Akcja = prefix->after;
    if (const auto profile = profiles.find(*definition.Profil); profile != profiles.end()) {
        definition.Katalog = profile->second.cDirCmd;
        definition.PlikIni = profile->second.cPlikIni;
    }
}

std::vector<Definition> ReadDefinitions(const SectionFile& file, const Globals& defaults)
{
    const auto profiles = ReadProfiles(file);
    std::vector<Definition> oDefCmd;
    for (const auto& value : ValuesOf(file.GetSection("Def"), "Def")) {
        if (const auto parts = SplitAtFirst(value, ";")) {
            oDefCmd.push_back({parts->before, parts->after, defaults.cDirCmd, defaults.cPlikIni});
            ApplyProfile(oDefCmd.back(), profiles);
        }
    }
    return oDefCmd;
}

std::vector<Action> ReadActions(const SectionFile& file)
{
    std::vector<Action> aAction;
    for (const auto& value : ValuesOf(file.GetSection("Action"), "Cmd")) {
        if (const auto items = Line2Tab(value); items.size() == 3)
            aAction.push_back({items[0], items[1], items[2]});
    }
    return aAction;
}

std::vector<RuleMailbox> ReadMailboxes(const SectionFile& file)
{
    std::vector<RuleMailbox> aMail;
    for (const auto& value : ValuesOf(file.GetSection("Mail"), "Mail")) {
        if (const auto items = Line2Tab(value); items.size() == 4)
            aMail.push_back({items[0], items[1], items[2], items[3]});
    }
    return aMail;
}

std::vector<Rule> ReadRules(const SectionFile& file)
{
    std::vector<Rule> aRules;
    for (const auto& line : file.GetSection("Rule")) {
        const auto parts = SplitAtFirst(line, "=").value_or(Halves{});
        if (const auto items = Line2Tab(Trim(parts.after)); !items.empty())
            aRules.push_back({Trim(parts.before), items});
    }
    return aRules;
}

Database ReadDatabase(const SectionFile& file, std::string_view cSection)
{
    const auto lines = file.GetSection(cSection);
    Database aDb{.Port = LeadingInteger(LastValueOf(lines, "Port").value_or(""))};
    for (const auto& line : lines) {
        if (!TakeKey(line, kDatabaseKeys, aDb) && cSection == "Tolmera")
            TakeKey(line, kMailStorageKeys, aDb);
    }
    return aDb;
}

std::vector<std::string> ReadMailInfo(const SectionFile& file)
{
    auto aMailInfo = ValuesOf(file.GetSection("MailInfo"), "Mail");
    std::erase_if(aMailInfo, IsBlank);
    return aMailInfo;
}

Configuration ReadSections(const SectionFile& file)
{
    Configuration config;
    ReadParam(file, config);
    config.oDefCmd = ReadDefinitions(file, config.globals);
    config.aAction = ReadActions(file);
    config.aMail = ReadMailboxes(file);
    config.aRules = ReadRules(file);
    config.aCrm = ReadDatabase(file, "Crm");
    config.aForum = ReadDatabase(file, "Forum");
    config.aQvo = ReadDatabase(file, "Tolmera");
    config.aMailInfo = ReadMailInfo(file);
    return config;
}

Configuration ReadConfigXml(const fs::path& cFile)
{
    Configuration config;
    for (const auto& row : XmlRead(cFile)) {
        const auto nBufor = row.Number("Bufor");
        if (row.Text("Typ").starts_with("DIR")) {
            // The globals borrow the fields of a definition.
            config.globals = {.cDir = row.Text("Katalog"),
                              .cMail = row.Text("Maska"),
                              .cPass = row.Text("Akcja"),
                              .cMailSet = row.Text("PlikIni")};
            config.nBufor = std::max(1, nBufor);
        } else {
            config.oDefCmd.push_back({.Maska = row.Text("Maska"),
                                      .Akcja = row.Text("Akcja"),
                                      .Katalog = row.Text("Katalog"),
                                      .PlikIni = row.Text("PlikIni"),
                                      .Typ = row.Text("Typ"),
                                      .Bufor = nBufor == 0 ? 10 : nBufor});
        }
    }
    return config;
}

std::vector<HostRecord> ReadHostSection(const SectionFile& file)
{
    std::vector<HostRecord> oHosts;
    for (const auto& value : ValuesOf(file.GetSection("Host"), "Host")) {
        const auto name = SplitAtFirst(value, ";").value_or(Halves{});
        if (const auto rest = SplitAtFirst(name.after, ";"))
            oHosts.push_back({.Name = name.before, .Host = rest->before, .Mail = rest->after});
    }
    return oHosts;
}

std::vector<HostRecord> ReadHostXml(const fs::path& cFile)
{
    std::vector<HostRecord> oHosts;
    for (const auto& row : XmlRead(cFile)) {
        oHosts.push_back({row.Text("Name"), row.Text("Host"), row.Text("Mail"), row.Text("Typ"), row.Number("TimeS"),
                          row.Number("TimeJ"), row.Text("TimeT"), row.Number("Readed"), row.Text("LastOk"),
                          row.Text("LastErr")});
    }
    return oHosts;
}

std::vector<HostRecord> ReadHosts(const fs::path& cPatch, const SectionFile& file)
{
    const auto xml = FindName(cPatch, kHostXml);
    return Exists(xml) ? ReadHostXml(xml) : ReadHostSection(file);
}

SectionFile ReadConfigFile(const fs::path& cPatch)
{
    return SectionFile::ReadOrEmpty(FindName(cPatch, kConfigFile));
}

} // namespace

Configuration GetKonfigObj(const fs::path& cPatch)
{
    const auto file = ReadConfigFile(cPatch);
    const auto xml = FindName(cPatch, kConfigXml);
    auto config = Exists(xml) ? ReadConfigXml(xml) : ReadSections(file);
    config.oHosts = ReadHosts(cPatch, file);
    return config;
}

Globals GetParamGlobals(const fs::path& cPatch)
{
    Configuration config;
    ReadParam(ReadConfigFile(cPatch), config);
    return config.globals;
}

std::vector<HostRecord> GetHostObj(const fs::path& cPatch)
{
    return ReadHosts(cPatch, ReadConfigFile(cPatch));
}

std::string GetParam(const std::vector<Parameter>& aParam, std::string_view cParam)
{
    const auto parameter = std::ranges::find(aParam, cParam, &Parameter::cParName);
    return parameter == aParam.end() ? "" : parameter->cParValue;
}

} // namespace kalvero
