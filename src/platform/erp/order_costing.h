// The material cost of production orders: what their warehouse documents issued to them, less what came back.
#pragma once

#include "platform/db/ado_db.h"

namespace kalvero {

/// Recomputes the material cost in PrdKalk of the orders that meet `cWhere`, a condition on the columns of PrdZlec
/// without the word WHERE; of all orders when there is none. An order's cost is the sum over the lines of its
/// documents of quantity × price, RW lines added and ZM lines taken away, rounded to 2 decimals; 0 without such lines.
///
/// The condition is SQL that the program builds itself, with its values quoted already. Throws DatabaseError, having
/// changed nothing.
void RecostOrders(AdoDb& xoAdo, const std::optional<std::string>& cWhere);

} // namespace kalvero
