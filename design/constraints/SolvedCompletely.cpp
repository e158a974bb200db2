/*
 * Marks the bound part as completely solved; DetermineNotify and KeepValidity read this mark, so
 * DetermineNotify must come later.
 */
#include "design/constraints/SolvedCompletely.h"

#include "components/teeth/ToothPartComp.h"

namespace KTV
{

SolvedCompletely::SolvedCompletely() : ToothPartDesign("SolvedCompletely") {}

SolvedCompletely::~SolvedCompletely() = default;

void SolvedCompletely::solve()
{
    if (component)
        component->setSolvedCompletely(true);
}

bool SolvedCompletely::needsSolve()
{
    return true;
}

} // namespace KTV
