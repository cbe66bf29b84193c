#include "production/report_choice.h"

#include "platform/os/text.h"

namespace kalvero {

ReportChoice::ReportChoice(ReportsOf nMode, const Row& current, const ReportMarks& aSel)
    : nMode_(nMode), dataR_(current.Date("DataR")), cIndeks_(Trim(current.Text("Indeks"))), aSel_(aSel)
{
}

bool ReportChoice::operator()(const Row& row) const
{
    switch (nMode_) {
    case ReportsOf::Date:
        return row.Date("DataR") == dataR_;
    case ReportsOf::DateAndItem:
        return row.Date("DataR") == dataR_ && Trim(row.Text("Indeks")) == cIndeks_;
    case ReportsOf::Item:
        return Trim(row.Text("Indeks")) == cIndeks_;
    case ReportsOf::Marked:
        return aSel_.Contains(ReportId(row));
    }
    return false;
}

} // namespace kalvero
