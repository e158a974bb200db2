/*
 * Gives the constructor, the initialise and adjust steps and toPartFrame of CrownInitializer one
 * common body: each hands over to KTV_PENDING(). None of them reads its arguments, so the snapshot
 * maps are not touched here, and no step depends on another having run. The bool steps and
 * toPartFrame return what that expression yields.
 */
#include "design/crowninit/CrownInitializer.h"

#include "data/records/TransformParameters.h"
#include "geometry/transforms/XForm.h"
#include "services/Pending.h"

namespace KTV
{

// The arguments are unnamed and unused, so no pointer to the case, the outputs or the arch is
// kept.
CrownInitializer::CrownInitializer(QuorvaneCaseComp* /*caseComp*/,
                                   const std::vector<ImplantInfo>& /*implants*/,
                                   Dfd2OutputComp* /*gapOutput*/, Dfd2OutputComp* /*castOutput*/,
                                   CrownArchComp* /*crownArch*/)
{
    KTV_PENDING();
}

CrownInitializer::~CrownInitializer() = default;

bool CrownInitializer::initializeFromBox(const std::vector<Point3>& /*boxCorners*/,
                                         ToothPartSnapshotMap& /*snapshots*/)
{
    return KTV_PENDING();
}

bool CrownInitializer::initializeFromArch(ToothPartSnapshotMap& /*snapshots*/)
{
    return KTV_PENDING();
}

bool CrownInitializer::preInitializeFromRestoration(ToothPartSnapshotMap& /*snapshots*/)
{
    return KTV_PENDING();
}

bool CrownInitializer::preInitializeFromContactSurfaces(ToothPartSnapshotMap& /*snapshots*/)
{
    return KTV_PENDING();
}

bool CrownInitializer::InitializeFromRestoration(const RestorationFitArguments& /*arguments*/)
{
    return KTV_PENDING();
}

bool CrownInitializer::preInitializeFromOpposingTeeth(ToothPartSnapshotMap& /*snapshots*/)
{
    return KTV_PENDING();
}

bool CrownInitializer::adjustForSingleUnit(ToothPartSnapshotMap& /*snapshots*/)
{
    return KTV_PENDING();
}

bool CrownInitializer::adjustHexRotation(ToothPartSnapshotMap& /*snapshots*/)
{
    return KTV_PENDING();
}

// The expression that serves the bool steps is returned here as a Point3, so it has to convert to
// both types.
Point3 CrownInitializer::toPartFrame(const Point3& /*point*/, const TransformParameters& /*transform*/,
                                     const XForm& /*implantTransform*/)
{
    return KTV_PENDING();
}

} // namespace KTV
