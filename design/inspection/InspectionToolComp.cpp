#include "design/inspection/InspectionToolComp.h"

#include "data/inspection/InspectionTool.h"
#include "editor/TypeIds.h"
#include "services/Logger.h"
#include "services/Pending.h"

namespace KTV
{

using brandel::CaseId;
using ZPR = brandel::ZPRComponent;

InspectionToolComp::InspectionToolComp(const std::string& n, const CaseId& c, int t) : ZPR(n, c, t, {})
{
    KTV_PENDING();
}

InspectionToolComp::~InspectionToolComp() = default;

int InspectionToolComp::getId() const
{
    return KTV_PENDING();
}

bool InspectionToolComp::isA(int typeId) const
{
    return typeId == KTV::TypeIds::InspectionToolComp;
}

int InspectionToolComp::typeId() const
{
    return KTV::TypeIds::InspectionToolComp;
}

InspectionResult* InspectionToolComp::inspect()
{
    return KTV_PENDING();
}

void InspectionToolComp::setAllItemsEnabled(bool)
{
    KTV_PENDING();
}

bool InspectionToolComp::findNeighborCorners(AbutmentComp*, FeatureBox*, Point3&, Point3&, int)
{
    return KTV_PENDING();
}

double InspectionToolComp::signedDistanceToSurfaceEdge(MeshSurfaceComp*, const Point3&, const Vector3&,
                                                       const Vector3&, Point3&)
{
    return KTV_PENDING();
}

void InspectionToolComp::surfaceEdgeEnds(MeshSurfaceComp*, Point3&, Point3&, int)
{
    KTV_PENDING();
}

void InspectionToolComp::toUnitFrame(AbutmentComp*, const PointMatrix&, PointMatrix&)
{
    KTV_PENDING();
}

void InspectionToolComp::measureMarginDepths(double&, double&, double&, double&, PointVector&, PointVector&,
                                             PointMatrix&, PointMatrix&, PointMatrix&, PointMatrix&,
                                             MarginComp*, AbutmentComp*, MeshSurfaceComp*, MeshSurfaceComp*)
{
    KTV_PENDING();
}

void InspectionToolComp::inspectMarginDepth(MarginComp*, AbutmentComp*, MeshSurfaceComp*, MeshSurfaceComp*)
{
    KTV_PENDING();
}

void InspectionToolComp::inspectMarginHeight(MarginComp*, AbutmentComp*)
{
    KTV_PENDING();
}

void InspectionToolComp::inspectMarginExposure(AbutmentComp*)
{
    KTV_PENDING();
}

void InspectionToolComp::inspectMarginClearance(MarginComp*, AbutmentComp*, AdjacentToothComp*,
                                                AdjacentToothComp*, MeshSurfaceComp*, MeshSurfaceComp*)
{
    KTV_PENDING();
}

void InspectionToolComp::inspectCoreHeight(AbutmentComp*, MarginComp*, MeshSurfaceComp*, MeshSurfaceComp*,
                                           FeatureBox*)
{
    KTV_PENDING();
}

void InspectionToolComp::inspectMinimumWallHeight(AbutmentComp*, MarginComp*)
{
    KTV_PENDING();
}

void InspectionToolComp::inspectCoreCompletion(AbutmentComp*)
{
    KTV_PENDING();
}

void InspectionToolComp::inspectTaper(AbutmentComp*)
{
    KTV_PENDING();
}

void InspectionToolComp::inspectScrewHeadExposure(AbutmentComp*)
{
    KTV_PENDING();
}

void InspectionToolComp::inspectShoulders(AbutmentComp*)
{
    KTV_PENDING();
}

void InspectionToolComp::inspectCuspAngle(AbutmentComp*)
{
    KTV_PENDING();
}

void InspectionToolComp::inspectOcclusalClearance(AbutmentComp*, OpposingTeethComp*, MeshSurfaceComp*)
{
    KTV_PENDING();
}

void InspectionToolComp::inspectOcclusalReduction(AbutmentComp*, RestorationTargetComp*)
{
    KTV_PENDING();
}

void InspectionToolComp::inspectMarginAboveTissue(AbutmentComp*)
{
    KTV_PENDING();
}

void InspectionToolComp::inspectConus(AbutmentComp*, FeatureOcclusalPlane*)
{
    KTV_PENDING();
}

void InspectionToolComp::inspectValidityAgainstDentition(CrownComp*, AbutmentComp*, MarginComp*, FeatureBox*,
                                                         MeshSurfaceComp*, MeshSurfaceComp*, MeshSurfaceComp*,
                                                         OpposingTeethComp*)
{
    KTV_PENDING();
}

void InspectionToolComp::inspectMarginWidth(MarginComp*, AbutmentComp*, MeshSurfaceComp*, MeshSurfaceComp*,
                                            Feature*)
{
    KTV_PENDING();
}

void InspectionToolComp::inspectIncisalClearance(AbutmentComp*, OpposingTeethComp*, MeshSurfaceComp*,
                                                 MeshSurfaceComp*)
{
    KTV_PENDING();
}

void InspectionToolComp::inspectIncisalReduction(AbutmentComp*, RestorationTargetComp*)
{
    KTV_PENDING();
}

void InspectionToolComp::inspectLateralClearance(AbutmentComp*, AdjacentToothComp*, AdjacentToothComp*)
{
    KTV_PENDING();
}

void InspectionToolComp::inspectLateralReduction(AbutmentComp*, RestorationTargetComp*)
{
    KTV_PENDING();
}

void InspectionToolComp::inspectMdAngleOffset(AbutmentComp*, FeatureArch*, FeatureOpposingOcclusalPlane*,
                                              FeatureBox*, const NeighborInfo&, const NeighborInfo&,
                                              AdjacentToothComp*, AdjacentToothComp*)
{
    KTV_PENDING();
}

void InspectionToolComp::inspectFlAngleOffset(CrownComp*, AbutmentComp*, FeaturePlane*, FeatureArch*,
                                              FeatureBox*, MeshSurfaceComp*, MeshSurfaceComp*,
                                              MeshSurfaceComp*, const NeighborInfo&, const NeighborInfo&,
                                              bool)
{
    KTV_PENDING();
}

void InspectionToolComp::inspectEpsCurvature(AbutmentComp*)
{
    KTV_PENDING();
}

} // namespace KTV
