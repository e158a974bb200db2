#include "design/constraints/abutment/margin/FlatMargin.h"

#include "services/Pending.h"

namespace KTV
{

FlatMargin::FlatMargin() : ToothPartDesign("FlatMargin")
{
    runAfterInterrupt = true;
}

FlatMargin::~FlatMargin() = default;

void FlatMargin::solve()
{
    KTV_PENDING();
}

} // namespace KTV
