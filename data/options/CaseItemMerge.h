#pragma once
// How the business and design lists of case items become one list.

#include <algorithm>
#include <vector>

namespace KTV::detail
{

// The business items, then (when useDesign and the business list is not empty) the design items
// of teeth the business side lacks, sorted by tooth number. toothOf(item) gives an item's tooth.
template <class Item, class ToothOf>
std::vector<Item> mergeCaseItems(std::vector<Item> business, std::vector<Item> design, bool useDesign,
                                 ToothOf toothOf)
{
    if (useDesign && !business.empty())
    {
        for (Item& item : design)
        {
            bool businessHasTooth = std::any_of(business.begin(), business.end(),
                                                [&](const Item& b) { return toothOf(b) == toothOf(item); });
            if (!businessHasTooth)
                business.push_back(std::move(item));
        }
    }
    std::sort(business.begin(), business.end(),
              [&](const Item& a, const Item& b) { return toothOf(a) < toothOf(b); });
    return business;
}

// The item of one tooth: the business item, replaced by the design item when that one is for the
// asked tooth and the business item has no implant (-1).
template <class Item, class ToothOf, class ImplantOf>
Item pickCaseToothItem(Item business, const Item* design, int tooth, ToothOf toothOf, ImplantOf implantOf)
{
    if (design && toothOf(*design) == tooth && implantOf(business) == -1)
        return *design;
    return business;
}

} // namespace KTV::detail
