#include "desktop/auto_export.h"

#include "platform/os/log_lines.h"

#include <fmt/core.h>

namespace kalvero {
namespace {

/// The connection ends with the call.
bool Export(const Desktop& desktop)
{
    try {
        desktop.sap.AutoEdi(*desktop.session.ConnectSql("AutoTh"));
        return true;
    } catch (const std::exception& error) {
        ReportFailedExport(error.what());
        return false;
    }
}

} // namespace

bool AutoExport(const Desktop& desktop)
{
    // The icon is painted only while the GUI thread is free.
    const auto sleep = [&](Duration length) { AwaitInBackground([&] { desktop.clock.Pause(length, {}); }); };

    sleep(2s);
    desktop.tray.SetIcon(true, Icon::Busy, "Przygotowywanie raportu");
    bool exported = false;
    AwaitInBackground([&] { exported = Export(desktop); });
    desktop.tray.SetIcon(false);
    sleep(5s);
    return exported;
}

void ReportFailedExport(std::string_view reason)
{
    const auto line = fmt::format("Automatic export : {}", reason);
    SaveLogSys(line);
    fmt::print(stderr, "{}\n", line);
}

} // namespace kalvero
