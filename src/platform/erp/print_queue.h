// What waits for the built-in print library.
#pragma once

#include "platform/db/ado_db.h"
#include "platform/os/file.h"

namespace kalvero {

/// The names of the receipts in a spool folder, in the order in which they are printed.
std::vector<std::string> WaitingReceipts(const fs::path& spool);

struct Label {
    Value Id;
    std::string content;
};

std::vector<Label> WaitingLabels(AdoDb& xoAdo);

size_t CountPrintedLabels(AdoDb& xoAdo);

} // namespace kalvero
