#include "data/options/CaseItemMerge.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
struct Item
{
    int tooth;
    int implant;
    std::string source;
};

std::string describe(const std::vector<Item>& items)
{
    std::string text;
    for (const Item& item : items)
        text += (text.empty() ? "" : " ") + std::to_string(item.tooth) + item.source;
    return text;
}

int toothOf(const Item& item)
{
    return item.tooth;
}
int implantOf(const Item& item)
{
    return item.implant;
}
} // namespace

TEST(CaseItemMerge, BusinessFirstDesignFillsMissingTeeth)
{
    struct Case
    {
        std::vector<Item> business;
        std::vector<Item> design;
        bool useDesign;
        std::string expected;
    };
    const Case cases[] = {
        {{{8, -1, "b"}, {9, -1, "b"}}, {{9, -1, "d"}, {10, -1, "d"}}, true, "8b 9b 10d"},
        {{}, {{3, -1, "d"}, {4, -1, "d"}}, true, ""},
        {{{14, -1, "b"}, {3, -1, "b"}}, {{5, -1, "d"}}, false, "3b 14b"},
        {{{30, -1, "b"}}, {{2, -1, "d"}, {30, -1, "d"}, {17, -1, "d"}}, true, "2d 17d 30b"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(describe(KTV::detail::mergeCaseItems(c.business, c.design, c.useDesign, toothOf)),
                  c.expected);
}

TEST(CaseItemMerge, SingleToothPrefersBusinessImplant)
{
    const Item withImplant{8, 57, "b"}, withoutImplant{8, -1, "b"}, design{8, 12, "d"},
        otherTooth{9, 12, "d"};
    EXPECT_EQ(KTV::detail::pickCaseToothItem(withImplant, &design, 8, toothOf, implantOf).source, "b");
    EXPECT_EQ(KTV::detail::pickCaseToothItem(withoutImplant, &design, 8, toothOf, implantOf).source, "d");
    EXPECT_EQ(KTV::detail::pickCaseToothItem(withoutImplant, &otherTooth, 8, toothOf, implantOf).source, "b");
    EXPECT_EQ(KTV::detail::pickCaseToothItem(withoutImplant, static_cast<const Item*>(nullptr), 8, toothOf,
                                             implantOf)
                  .source,
              "b");
}
