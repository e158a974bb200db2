#pragma once
// Helpers over the workflow facade's order items.

#include "data/production/WorkflowRecords.h"

#include <string>
#include <vector>

namespace KTV
{

// The tooth ids of the items, each once, in the order of their first appearance.
std::vector<int> getOrderItemTeeth(const std::vector<WF::OrderItem>& items);

// The order items of a case (job text, leading zeros do not matter) through a caching facade
// with an empty user name; activeOnly keeps the active ones. A case the workflow system does not
// know throws std::runtime_error naming the job.
std::vector<WF::OrderItem> readCaseOrderItems(const std::string& caseNumber, bool activeOnly);

// The text with its leading '0' characters replaced by blanks; the length stays.
std::string blankLeadingZeros(std::string text);

} // namespace KTV
