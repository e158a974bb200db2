/*
 * Checks the order item filter against items built from a plain list of types. Ids run from 1 by
 * position, so the ids left over show which items passed and in what order: types {1, 8, 1}
 * filtered by {1} leave ids 1 and 3.
 */
#include "workflow/OrderItemFilter.h"

#include <gtest/gtest.h>

namespace KTV
{
namespace
{

std::vector<WF::OrderItem> itemsOfTypes(const std::vector<int>& types)
{
    std::vector<WF::OrderItem> items;
    for (std::size_t i = 0; i < types.size(); ++i)
    {
        WF::OrderItem item;
        item.setOrderItemId(int(i) + 1);
        item.setItemType(types[i]);
        items.push_back(item);
    }
    return items;
}

std::vector<int> idsOf(const std::vector<WF::OrderItem>& items)
{
    std::vector<int> ids;
    for (const WF::OrderItem& item : items)
        ids.push_back(item.getOrderItemId());
    return ids;
}

TEST(OrderItemFilterTest, KeepsMatchingItemsInInputOrder)
{
    struct Case
    {
        std::vector<int> types;
        std::vector<int> wanted;
        std::vector<int> ids;
    };
    // Input order wins over the order of the wanted list, and an empty wanted list keeps nothing
    // rather than everything.
    const Case cases[] = {
        {{1, 8, 1}, {1}, {1, 3}},
        {{}, {1}, {}},
        {{10, 4, 8, 14, 1}, {8, 10, 14}, {1, 3, 4}},
        {{1, 8}, {}, {}},
        {{0, 100, 0}, {100}, {2}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(idsOf(filterOrderItemsByType(itemsOfTypes(c.types), c.wanted)), c.ids);
}

TEST(OrderItemFilterTest, OneTypeFormMatchesListForm)
{
    const auto items = itemsOfTypes({1, 8, 1, 14});
    EXPECT_EQ(idsOf(filterOrderItemsByType(items, 1)), (std::vector<int>{1, 3}));
    EXPECT_EQ(idsOf(filterOrderItemsByType(items, 5)), std::vector<int>{});
    // The copies keep their fields and leave the input alone.
    const auto copies = filterOrderItemsByType(items, 14);
    // ASSERT ends the test here on a wrong size, since copies[0] must not be read from an empty
    // vector.
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(copies[0].getItemType(), 14);
    EXPECT_EQ(items.size(), 4u);
}

} // namespace
} // namespace KTV
