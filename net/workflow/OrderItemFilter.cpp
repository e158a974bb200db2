/*
 * Picks order items by type; the single-type overload wraps its type in a list and hands it to the
 * list version, which does the matching.
 */
#include "workflow/OrderItemFilter.h"

#include <algorithm>

namespace KTV
{

std::vector<WF::OrderItem> filterOrderItemsByType(const std::vector<WF::OrderItem>& items,
                                                  const std::vector<int>& itemTypes)
{
    std::vector<WF::OrderItem> result;
    for (const WF::OrderItem& item : items)
    {
        // An item is copied once even if its type is listed twice; an empty type list selects
        // nothing.
        if (std::find(itemTypes.begin(), itemTypes.end(), item.getItemType()) != itemTypes.end())
            result.push_back(item);
    }
    return result;
}

std::vector<WF::OrderItem> filterOrderItemsByType(const std::vector<WF::OrderItem>& items, int itemType)
{
    return filterOrderItemsByType(items, std::vector<int>{itemType});
}

} // namespace KTV
