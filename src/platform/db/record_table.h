// Records that are edited in memory, with a current row as a data set has one.
#pragma once

#include "platform/db/comparison.h"
#include "platform/os/text.h"

#include <algorithm>
#include <string>
#include <vector>

namespace kalvero {

/// Rows are numbered from 1. Any other number is the blank row, which is the current one of an empty table.
template <typename Record>
class RecordTable {
public:
    explicit RecordTable(std::vector<Record> rows = {}) : rows_(std::move(rows)) {}

    const std::vector<Record>& Rows() const { return rows_; }
    size_t LastRec() const { return rows_.size(); }
    Record At(size_t number) const { return number >= 1 && number <= LastRec() ? rows_[number - 1] : Record(); }

    /// For a column of a list: a function from a row's number to its trimmed `cField`.
    auto Reader(std::string Record::*cField) const
    {
        return [this, cField](size_t number) { return Trim(At(number).*cField); };
    }

    Record Current() const { return At(recNo_); }
    size_t RecNo() const { return recNo_; }
    bool Eof() const { return recNo_ > LastRec(); }
    /// A number that no row has leads to the nearest.
    void GoTo(size_t number) { recNo_ = std::max<size_t>(1, std::min(number, LastRec())); }

    /// Puts `record` after the last row and goes there, or puts it in place of the current row.
    void Replace(bool lAppend, Record record)
    {
        if (lAppend) {
            rows_.emplace_back();
            GoTo(LastRec());
        }
        rows_.at(recNo_ - 1) = std::move(record);
    }

    /// Of the current row, which must not be the blank one.
    void Erase()
    {
        rows_.erase(rows_.begin() + static_cast<ptrdiff_t>(recNo_ - 1));
        GoTo(recNo_);
    }

    /// Ascending, as the database would, and goes to the first row.
    void Sort(std::string Record::*cField)
    {
        std::ranges::stable_sort(
            rows_, [](const auto& a, const auto& b) { return CompareText(a, b) < 0; }, cField);
        GoTo(1);
    }

private:
    std::vector<Record> rows_;
    size_t recNo_ = 1;
};

} // namespace kalvero
