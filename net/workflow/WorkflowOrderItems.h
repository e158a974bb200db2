#pragma once
// Helpers over the workflow facade's order items.

#include "data/production/WorkflowRecords.h"

#include <vector>

namespace KTV
{

// The tooth ids of the items, each once, in the order of their first appearance.
std::vector<int> getOrderItemTeeth(const std::vector<WF::OrderItem>& items);

} // namespace KTV
