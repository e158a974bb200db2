/*
 * Reads a case's order items by first resolving its job text to an order id, and blanks leading
 * zeros on a by-value copy.
 */
#include "workflow/WorkflowOrderItems.h"

#include "data/production/Workflow.h"
#include "services/Conversions.h"

namespace KTV
{

std::vector<WF::OrderItem> readCaseOrderItems(const std::string& caseNumber, bool activeOnly)
{
    Workflow workflow("", 0, true);
    return workflow.getOrderItems(workflow.getOrderId(caseNumber, true), activeOnly);
}

std::string blankLeadingZeros(std::string text)
{
    replaceLeading(text, '0', ' ');
    return text;
}

} // namespace KTV
