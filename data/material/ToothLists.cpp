/*
 * Both collectors share one routine and differ only in the test that picks options. It sorts a
 * copy of the list, so the caller's order stays as it was, and then walks it once.
 */
#include "data/material/ToothLists.h"

#include "data/options/CoOption.h"

#include <algorithm>

namespace KTV
{
namespace
{
// Entries must not be null, since the sort and the test dereference them. Earlier contents of
// teeth are dropped, also when no option is taken.
template <class Taken> void collectTeeth(const CoOptionList& options, std::vector<int>& teeth, Taken taken)
{
    CoOptionList sorted = options;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const CoOptionPtr& a, const CoOptionPtr& b)
                     {
                         if (a->getToothNum() != b->getToothNum())
                             return a->getToothNum() < b->getToothNum();
                         return a->getOptCode() < b->getOptCode();
                     });
    teeth.clear();
    // Sorting by tooth makes the result ascending, and the search drops repeats: taken options on
    // teeth 19, 3 and 3 give 3, 19.
    for (const CoOptionPtr& option : sorted)
        if (taken(*option) && std::find(teeth.begin(), teeth.end(), option->getToothNum()) == teeth.end())
            teeth.push_back(option->getToothNum());
}
} // namespace

void collectImplantTeeth(const CoOptionList& options, std::vector<int>& teeth)
{
    collectTeeth(options, teeth, [](const CoOption& option) { return option.isOnImplant(); });
}

void collectGapTeeth(const CoOptionList& options, std::vector<int>& teeth)
{
    collectTeeth(options, teeth,
                 [](const CoOption& option)
                 { return option.isOnImplant() || option.isNeighbor2() || option.isNeighbor3(); });
}

} // namespace KTV
