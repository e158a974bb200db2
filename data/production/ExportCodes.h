#pragma once
// Which export codes the export model builder offers for an order item.

namespace KTV
{

namespace WF
{
class OrderItem;
}

// False for the codes 0 and 11 to 15, true for every other code.
bool isGeneralExportCode(int exportCode);

// Decided from the item's kind (its attribute model: 1 abutment, 4 core file, 8 hard crown,
// 10 crown file, 14 temporary crown), its sub-kind (its further code) and the whole-case
// core-file-only answer of the material rules for the item's order.
bool exportCodeAppliesToItem(int exportCode, const WF::OrderItem& item);

} // namespace KTV
