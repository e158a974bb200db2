#include "design/crowninit/CrownInitializer.h"

#include "data/records/TransformParameters.h"
#include "geometry/transforms/PoiTransforms.h"
#include "geometry/transforms/XForm.h"
#include "services/Logger.h"
#include "services/Pending.h"

namespace KTV
{

CrownInitializer::CrownInitializer(QuorvaneCaseComp* caseComp, const std::vector<ImplantInfo>& implants,
                                   Dfd2OutputComp* gapOutput, Dfd2OutputComp* castOutput,
                                   CrownArchComp* crownArch)
    : caseComp(caseComp), implants(implants), gapOutput(gapOutput), castOutput(castOutput),
      crownArch(crownArch),
      m_logger(std::make_shared<Logger>("morvane.lib.crowninitializer.crowninitializer"))
{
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

Point3 CrownInitializer::toPartFrame(const Point3& point, const TransformParameters& transform,
                                     const XForm& implantTransform)
{
    Transformer implant;
    implantTransform.toTransformer(implant);
    implant.invert();
    Transformer part;
    makePoiTransformRotated(transform.getCenterFl(), transform.getCenterMd(), transform.getAngleFl(),
                            transform.getAngleMd(), transform.getHexRotation(), part);
    part.invert();
    return XForm(part).transformPoint(XForm(implant).transformPoint(point));
}

} // namespace KTV
