#pragma once
// Selection of workflow order items by item type.

#include "data/production/WorkflowRecords.h"

#include <vector>

namespace KTV
{

// Copies of the items whose item type is among the types, in input order.
std::vector<WF::OrderItem> filterOrderItemsByType(const std::vector<WF::OrderItem>& items,
                                                  const std::vector<int>& itemTypes);
std::vector<WF::OrderItem> filterOrderItemsByType(const std::vector<WF::OrderItem>& items, int itemType);

} // namespace KTV
