// Issues: demand lines that leave the warehouse for production, each action as one RW document.
#pragma once

#include "monitor/monitor_list.h"

namespace kalvero {

/// The batch of a row: the one the order produces for its main component, and otherwise the row's own.
std::optional<std::string> GetPartia(const Row& row);

/// What a row still needs issued.
double ToIssue(const Row& row);

/// The line that issues a row.
PozDokMag IssueLine(const Row& row);

/// Issues the current row.
void Wydanie(const ActionContext& a, IssueOf what = IssueOf::Anything);

/// Issues everything that the current row's order still needs.
void WydanieZlec(const ActionContext& a);

/// Issues the demands of the current row's day. `lBanderole` issues the excise stamps of that day instead.
void WydanieDnia(const ActionContext& a, bool lBanderole = false);

/// Issues what the current row's order still needs of its item.
void WydanieApi(const ActionContext& a);

/// Issues what all orders still need of the current row's item.
void WydanieKod(const ActionContext& a, bool lBanderole = false);

} // namespace kalvero
