#include "sample_site.h"

#include "platform/os/site.h"
#include "platform/os/staged_file.h"
#include "site_files.h"

#include <zip.h>

namespace kalvero {

const std::string_view kSampleConfig = R"(; A sample site. Every key is shown in docs/examples/Kalvero.Cfg.
; The service reads this file when it starts.

[Param]
; Print the labels that wait in the database of [Tolmera].
Mode = PrintServer

[Tolmera]
Host = embedded
Baza = DATA/erp.db

[Action]
; At the start, and then every five minutes, create Heartbeat.Txt and log the text.
Cmd = MM:05;Heartbeat.Txt;Sample action: created Heartbeat.Txt

[Def]
; Once a minute, move every text file of this directory to the folder of the profile Archive,
Def = *.Txt;(Archive)MOVE
; and hand every order to DbUtil.Exe.
Def = Order*.Xml;Orders,Import,%1

[Profile]
Archive

[Archive]
PlikIni = SAVED/
)";

const std::string_view kSampleIni = R"(; A sample site. Every key is shown in docs/examples/Kalvero.Ini.

[Database]
Host = embedded
Baza = DATA/erp.db

[Printers]
; Files stand in for the printers.
Receipts = DATA/receipts.prn
Labels = DATA/labels.prn
)";

namespace {

constexpr std::string_view kSampleUtility = R"(#!/bin/sh
# Stands in for the ERP system's utility: DbUtil.Exe SRV Orders Import FILE
# It imports nothing, and marks the order as done, which has the service archive it.
mv --no-clobber "$4" "${4%.*}.Sav"
)";

constexpr std::string_view kWelcome = "Text files that are dropped into the site end up in SAVED.\n";

constexpr std::string_view kDoneOrder = "<DOKUMENT><NUMER>1</NUMER><TOWAR>Woda źródlana 1,5 l</TOWAR></DOKUMENT>\n";
constexpr std::string_view kNewOrder = "<DOKUMENT><NUMER>2</NUMER><TOWAR>Sok jabłkowy 0,33 l</TOWAR></DOKUMENT>\n";

void AddZip(const fs::path& path, const char* entry, std::string_view content)
{
    const StagingFolder staging(path.parent_path());
    const auto staged = staging.Path() / path.filename();
    auto* archive = zip_open(staged.c_str(), ZIP_CREATE, nullptr);
    auto* source = archive ? zip_source_buffer(archive, content.data(), content.size(), 0) : nullptr;
    if (!source || zip_file_add(archive, entry, source, 0) < 0 || zip_close(archive) != 0)
        throw std::runtime_error("cannot write " + path.string());
    RenameToNew(staged, path);
}

} // namespace

void AddSampleFiles(const fs::path& site)
{
    AddFile(site, kUtility, kSampleUtility, 0777);
    AddFile(site, "Welcome.Txt", kWelcome);
    AddFile(site, "Order1.Sav", kDoneOrder);
    AddZip(site / "Orders.Zip", "Order2.Xml", kNewOrder);
}

} // namespace kalvero
