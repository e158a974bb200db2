#include "design/constraints/crown/contacts/BindContralateralPair.h"

#include "services/Logger.h"
#include "services/Pending.h"

#include <memory>

namespace KTV
{

BindContralateralPair::BindContralateralPair() : ToothPartDesign("BindContralateralPair")
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.bindcontralateralpair");
}

BindContralateralPair::~BindContralateralPair() = default;

void BindContralateralPair::solve()
{
    KTV_PENDING();
}

bool BindContralateralPair::needsSolve()
{
    return KTV_PENDING();
}

void BindContralateralPair::moveMirrorPoint(double)
{
    KTV_PENDING();
}

void BindContralateralPair::updatePartner()
{
    KTV_PENDING();
}

void BindContralateralPair::rebindFromWorld()
{
    KTV_PENDING();
}

} // namespace KTV
