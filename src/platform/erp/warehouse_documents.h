// The built-in document library's work on the database: saving a warehouse document with all that it settles, and
// finding what an order was issued.
#pragma once

#include "platform/erp/documents.h"

namespace kalvero {

/// Why a document was not saved, in words fit to show. Nothing of it has been written.
class DocumentRefused : public std::runtime_error {
public:
    using runtime_error::runtime_error;
};

/// Saves a document dated `xData` as one transaction: its header, numbered within its kind and year; its lines that
/// have a quantity, in their order; the stock; and the demands, settlement rows and production reports that the lines
/// concern. Quantities are rounded to 4 decimals. Returns its IdDok.
///
/// Throws DocumentRefused when no line has a quantity, a quantity is negative, an item or a warehouse is unknown, the
/// stock of an item would go below zero, or a demand or a report has been settled since its list was loaded.
/// Throws DatabaseError when the database fails.
int64_t SaveDocument(AdoDb& xoAdo, DokKind kind, std::vector<PozDokMag> lines, const std::string& xUser, Day xData);

/// The batches (partie) of items that are out with an order: what its issues gave of each, less what its returns took
/// back, where that is above 0. Of one item only, when it is given. The most recently issued batch of an item comes
/// first. Each is a line with that quantity.
std::vector<PozDokMag> IssuedBatches(AdoDb& xoAdo, const std::string& cNrZlec,
                                     const std::optional<std::string>& cIndeks);

} // namespace kalvero
