#include "production/report_marks.h"

#include "monitor/monitor_list.h"
#include "production/report_choice.h"

#include <algorithm>

namespace kalvero {
namespace {

/// Not the blank row that an empty list stands on.
bool HasRow(const DataSet& oData)
{
    return oData.RecNo() >= 1 && !oData.Eof();
}

} // namespace

void ReportMarks::Toggle(double nId)
{
    if (marked_.erase(nId) != 0)
        ids_.erase(std::ranges::find(ids_, nId));
    else
        Add(nId);
}

void ReportMarks::Add(double nId)
{
    if (marked_.insert(nId).second)
        ids_.push_back(nId);
}

void ReportMarks::Clear()
{
    ids_.clear();
    marked_.clear();
}

void SelectPozWyr(ReportMarks& aSel, const DataSet& oData)
{
    if (HasRow(oData))
        aSel.Toggle(ReportId(oData.Current()));
}

void SelMulti(const MonitorList& list, ReportsOf nMode, ReportMarks& aSel)
{
    auto& data = list.data;
    if (HasRow(data)) {
        for (const auto& row : data.Select(ReportChoice(nMode, data.Current(), aSel)))
            aSel.Add(ReportId(row));
    }
    data.GoTop();
    list.RefreshAll();
}

} // namespace kalvero
