#include "design/constraints/abutment/base/AnatomicalBaseShapeValidator.h"

#include "services/Pending.h"

namespace KTV
{

AnatomicalBaseShapeValidator::AnatomicalBaseShapeValidator(int mode, const OptWeightConfig* weights)
    : ToothPartDesign("AnatomicalBaseShapeValidator", mode, weights)
{
}

AnatomicalBaseShapeValidator::~AnatomicalBaseShapeValidator() = default;

void AnatomicalBaseShapeValidator::solve()
{
    KTV_PENDING();
}

void AnatomicalBaseShapeValidator::loadTemplate()
{
    KTV_PENDING();
}

} // namespace KTV
