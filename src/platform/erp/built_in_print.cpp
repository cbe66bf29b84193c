#include "platform/erp/built_in_print.h"

#include "platform/erp/print_queue.h"
#include "platform/os/drives.h"
#include "platform/os/file_use.h"

#include <fmt/core.h>

#include <fcntl.h>

namespace kalvero {

BuiltInPrint::BuiltInPrint(PrinterSettings settings, Duration timeout)
    : settings_(std::move(settings)), timeout_(timeout)
{
}

void BuiltInPrint::Queue::Try(const PrintHost& oObj, const std::function<void()>& step)
{
    try {
        step();
    } catch (const std::runtime_error& error) {
        if (failures.insert(error.what()).second && !earlierFailures.contains(error.what()))
            oObj.Log(fmt::format("Error printing {} : {}", name, error.what()));
    }
}

void BuiltInPrint::StartTxtPar(const PrintHost& oObj)
{
    receipts_.Try(oObj, [&] { fs::create_directories(ResolvePath(settings_.Spool, oObj.cPatch)); });
}

void BuiltInPrint::ParagonAmc(const PrintHost&)
{
    receipts_.failures.clear();
}

void BuiltInPrint::CheckTxtPar(const PrintHost& oObj)
{
    receipts_.BeginPass();
    receipts_.Try(oObj, [&] { PrintReceipts(oObj); });
}

void BuiltInPrint::CheckPrintEtykieta(const PrintHost& oObj, PrintContext& context, const Parameters&)
{
    labels_.BeginPass();
    labels_.Try(oObj, [&] { PrintLabels(oObj, *context.xoAdo); });
}

/// A receipt that cannot be read or erased holds up no other. A printer that fails ends the pass.
void BuiltInPrint::PrintReceipts(const PrintHost& oObj)
{
    const auto spool = ResolvePath(settings_.Spool, oObj.cPatch);
    File folder(spool, O_RDONLY | O_DIRECTORY);
    // The service and a desktop may both be printing from it.
    if (!folder.TryLock())
        return;

    for (const auto& name : WaitingReceipts(spool)) {
        std::optional<SettledFile> file;
        std::optional<std::string> receipt;
        receipts_.Try(oObj, [&] { receipt = ReadFile(file.emplace(spool / name).Path()); });
        if (!receipt)
            continue;
        if (!receipts_.printed.contains(file->Stamp())) {
            OpenPort(oObj, settings_.Receipts, "Receipts").Print(*receipt);
            receipts_.printed.insert(file->Stamp());
            oObj.Log("Printed receipt : " + name);
        }
        receipts_.Try(oObj, [&] {
            file->Erase();
            receipts_.printed.erase(file->Stamp());
            folder.Sync();
        });
    }
}

/// No transaction is open while the printer works: that would hold up every station when it is out of paper.
void BuiltInPrint::PrintLabels(const PrintHost& oObj, AdoDb& xoAdo)
{
    for (const auto& label : WaitingLabels(xoAdo)) {
        const auto id = fmt::format("{}", NumNum(label.Id));
        if (!labels_.printed.contains(id)) {
            OpenPort(oObj, settings_.Labels, "Labels").Print(label.content);
            labels_.printed.insert(id);
            oObj.Log("Printed label : " + id);
        }
        xoAdo.Execute("UPDATE Etykiety SET Wydrukowano=1 WHERE Id=?", {label.Id});
        labels_.printed.erase(id);
    }
    labels_.printed.clear();
}

PrinterPort BuiltInPrint::OpenPort(const PrintHost& oObj, const std::string& device, std::string_view key) const
{
    return {ResolvePath(RequiredSetting(device, "Printers", key), oObj.cPatch), oObj.publics.xComBaud, timeout_};
}

} // namespace kalvero
