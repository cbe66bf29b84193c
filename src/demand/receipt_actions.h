// Cullet received from production, bottles issued to it, and materials that production gives back.
#pragma once

#include "monitor/monitor_list.h"

namespace kalvero {

/// Cullet (kCulletItem) is booked into one warehouse.
inline constexpr std::string_view kCulletWarehouse = "09MO";

/// Receives the cullet of the current bottle row's order, by its weight.
void Przyjecie(const ActionContext& a);

/// Receives the cullet of every bottle row of the current row's day.
void PrzyjecieDnia(const ActionContext& a);

/// Issues the bottles of the current bottle row's order, from the warehouse of the settlement row in sight.
void WydanieBut(const ActionContext& a, MonitorList& oRozl);

/// The same for every bottle row of the current row's day.
void WydanieButDnia(const ActionContext& a, MonitorList& oRozl);

/// Takes back the current row's material. Only a return from the upper list knows the quantity; others leave it to
/// the user.
void PrzyjecieZw(const ActionContext& a, bool lUpperList);

/// Takes back every material of the current row's order that has something to return.
void PrzyjecieZlec(const ActionContext& a);

/// Takes back an order's materials batch by batch, of one item only when it is given.
void MonZwrotPartii(const ActionContext& a, const std::string& cNrZlec, const std::optional<std::string>& cIndeks,
                    std::optional<double> nIlosc);

} // namespace kalvero
