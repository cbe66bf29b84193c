// The reports that the user of a production-report window has marked, for the receipt of marked reports.
#pragma once

#include <cstddef>
#include <unordered_set>
#include <vector>

namespace kalvero {

/// Report ids, each at most once, in the order of marking. Whether an id is marked is known without a search, so a
/// list repaints as fast with all its reports marked as with none.
class ReportMarks {
public:
    bool Contains(double nId) const { return marked_.contains(nId); }

    /// Marks the id, or unmarks it when it is marked. The ids behind it move up.
    void Toggle(double nId);

    /// Marks the id unless it is marked.
    void Add(double nId);

    void Clear();

    const std::vector<double>& Ids() const { return ids_; }

private:
    std::vector<double> ids_;
    std::unordered_set<double> marked_;
};

class DataSet;
struct MonitorList;
enum class ReportsOf;

/// Marks the report of the list's current row, or unmarks it. An empty list has none.
void SelectPozWyr(ReportMarks& aSel, const DataSet& oData);

/// Marks every report of the list that agrees with its current row, and leaves the list on its first row.
void SelMulti(const MonitorList& list, ReportsOf nMode, ReportMarks& aSel);

} // namespace kalvero
