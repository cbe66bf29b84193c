// Which reports an action on many of them takes: those of the current row's day, of its day and item, of its item, or
// the marked ones. Marking and receipt choose alike.
#pragma once

#include "platform/db/data_set.h"
#include "production/report_marks.h"

namespace kalvero {

enum class ReportsOf { Date = 1, DateAndItem = 2, Item = 3, Marked = 4 };

/// The id by which a report is marked.
inline double ReportId(const Row& row)
{
    return row.Number("IdRap");
}

/// Takes a row when its report agrees with the one that was current at the choice. Dates and item codes must be
/// equal, the codes without their surrounding blanks.
class ReportChoice {
public:
    ReportChoice(ReportsOf nMode, const Row& current, const ReportMarks& aSel);

    bool operator()(const Row& row) const;

private:
    ReportsOf nMode_;
    std::optional<Day> dataR_;
    std::string cIndeks_;
    const ReportMarks& aSel_;
};

} // namespace kalvero
