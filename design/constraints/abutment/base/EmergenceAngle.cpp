#include "design/constraints/abutment/base/EmergenceAngle.h"

#include "components/abutments/AbutmentComp.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "components/teeth/MarginComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "data/material/DetermineMaterial.h"
#include "data/records/AbutmentParameters.h"
#include "data/records/InterfaceParameters.h"
#include "data/records/LeadIn.h"
#include "data/records/MarginParameters.h"
#include "data/records/TransformParameters.h"
#include "design/models/AbutmentCore.h"
#include "design/models/Margin.h"
#include "geometry/transforms/PoiTransforms.h"
#include "geometry/transforms/XForm.h"
#include "services/Conversions.h"
#include "services/Logger.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace KTV
{

namespace
{

// The angle and height fields of one side, in the quadruple's order: facial, left, lingual, right.
struct EmergenceSide
{
    double (AbutmentParameters::*angle)() const;
    void (AbutmentParameters::*setAngle)(const double&);
    double (AbutmentParameters::*height)() const;
    const char* name;
};

const EmergenceSide kSides[4] = {
    {&AbutmentParameters::getEmergAngleFace, &AbutmentParameters::setEmergAngleFace,
     &AbutmentParameters::getEmergHeightFace, "Emerg Angle Face"},
    {&AbutmentParameters::getEmergAngleLeft, &AbutmentParameters::setEmergAngleLeft,
     &AbutmentParameters::getEmergHeightLeft, "Emerg Angle Left"},
    {&AbutmentParameters::getEmergAngleLing, &AbutmentParameters::setEmergAngleLing,
     &AbutmentParameters::getEmergHeightLing, "Emerg Angle Ling"},
    {&AbutmentParameters::getEmergAngleRight, &AbutmentParameters::setEmergAngleRight,
     &AbutmentParameters::getEmergHeightRight, "Emerg Angle Right"},
};

// Facial, leftmost, lingual and rightmost points of the margin, in its own frame.
std::array<Point3, 4> marginSidePoints(Margin& margin)
{
    return {margin.getFacialPoint(), margin.getLeftmostPoint(), margin.getLingualPoint(),
            margin.getRightmostPoint()};
}

XForm poiTransformOf(const TransformParameters* t)
{
    Transformer out;
    if (t)
        makePoiTransform(t->getCenterFl(), t->getCenterMd(), t->getAngleFl(), t->getAngleMd(), out);
    return XForm(out);
}

} // namespace

EmergenceAngle::EmergenceAngle() : ToothPartDesign("EmergenceAngle")
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.emergenceangle");
}

EmergenceAngle::~EmergenceAngle() = default;

void EmergenceAngle::solve()
{
    AbutmentComp* abutment = getAbutmentComp();
    MarginComp* marginComp = getMarginComp();
    if (!abutment || !marginComp || !marginComp->getMarginModel())
        return;
    const bool overdenture =
        DetermineMaterial(abutment->getCaseIdNumber(), abutment->getToothNumber()).isConusOverdenture();
    if (!abutment->shiftValid())
        return;
    AbutmentParameters& record = abutment->getParams();
    if (!marginComp->getParams().isModified() && !record.isBaseChanged() && !record.isCoreChanged())
        return;
    std::array<double, 4> current;
    bool heightsSet = false;
    for (int i = 0; i < 4; ++i)
    {
        current[i] = (record.*kSides[i].angle)();
        heightsSet = heightsSet || std::fabs((record.*kSides[i].height)()) > 1e-6;
    }
    std::array<double, 4> angles = current;
    if (!heightsSet)
        computeLeadInAngles(current, angles);
    else if (overdenture)
        computeAxisAngles(angles);
    else
        computeMixedAngles(current, angles);
    if (applyAngles(record, angles))
    {
        abutment->setAbutmentParameters(record);
        if (ToothUnitComp* unit = getToothUnitComp())
            unit->setNeedsResolve(true);
    }
}

void EmergenceAngle::computeLeadInAngles(const std::array<double, 4>& current, std::array<double, 4>& result)
{
    result = current;
    AbutmentComp* abutment = getAbutmentComp();
    MarginComp* marginComp = getMarginComp();
    Margin* margin = marginComp ? marginComp->getMarginModel() : nullptr;
    if (!abutment || !margin)
        return;
    QuorvaneCaseComp* caseComp = getCaseComp();
    const double tolerance = caseComp ? caseComp->getBaseSurfaceTolerance() : 0.01;
    const double sharpness = caseComp ? caseComp->getMinShoulderSharpnessAngle() : 20.0;
    const LeadIn leadIn(abutment->getInterfaceParameters());
    const double total = leadIn.getTotalHeight();
    const double h = total > 0.0 ? total : tolerance;
    // The lead-in's top radius, or the interface's radius widened by the tolerance.
    const double r = total > 0.0 ? std::max(leadIn.leadInRadius, leadIn.leadInRadius2)
                                 : tolerance + leadIn.interfaceRadius;
    const double maximum = 90.0 - sharpness;
    const XForm t = poiTransformOf(marginComp->getTransformParameters());
    const Vector3 axis = t.rotate(Vector3(0.0, -1.0, 0.0));
    const Point3 lead[4] = {Point3(0.0, -h, -r), Point3(-r, -h, 0.0), Point3(0.0, -h, r), Point3(r, -h, 0.0)};
    const std::array<Point3, 4> sides = marginSidePoints(*margin);
    for (int i = 0; i < 4; ++i)
    {
        result[i] = current[i];
        const double angle = sideAngle(lead[i], t.transformPoint(sides[i]), axis);
        limitAngle(angle, maximum, i, current[i], result[i]);
    }
}

void EmergenceAngle::computeAxisAngles(std::array<double, 4>& result)
{
    std::array<Point3, 4> start;
    std::array<Point3, 4> end;
    axisSegments(start, end);
    for (int i = 0; i < 4; ++i)
    {
        const Vector3 v = Vector3(start[i], end[i]).getNormalized();
        double angle = std::acos(v.dot(Vector3(0.0, -1.0, 0.0))) * 180.0 / 3.141592653589793;
        const Point3 s(start[i].x, 0.0, start[i].z);
        const Point3 t(start[i].x + v.x, 0.0, start[i].z + v.z);
        if (s.x * s.x + s.z * s.z > t.x * t.x + t.z * t.z)
            angle = -angle;
        result[i] = angle;
    }
}

void EmergenceAngle::computeMixedAngles(const std::array<double, 4>& current, std::array<double, 4>& result)
{
    std::array<double, 4> leadIn = current;
    std::array<double, 4> axis = current;
    computeLeadInAngles(current, leadIn);
    computeAxisAngles(axis);
    AbutmentComp* abutment = getAbutmentComp();
    for (int i = 0; i < 4; ++i)
    {
        const bool heightSet = abutment && (abutment->getParams().*kSides[i].height)() > 1e-6;
        result[i] = heightSet ? axis[i] : leadIn[i];
    }
}

int EmergenceAngle::axisSegments(std::array<Point3, 4>& startPoints, std::array<Point3, 4>& endPoints)
{
    AbutmentComp* abutment = getAbutmentComp();
    MarginComp* marginComp = getMarginComp();
    Margin* margin = marginComp ? marginComp->getMarginModel() : nullptr;
    AbutmentCore* core = abutment ? abutment->getCore() : nullptr;
    if (!margin || !core)
    {
        startPoints.fill(Point3());
        endPoints.fill(Point3(0.0, -2.0, 0.0));
        return 0;
    }
    Transformer inverse;
    margin->getTransform().toTransformer(inverse);
    inverse.invert();
    const XForm r = XForm(inverse) * core->getTransform();
    const Vector3 b = r.rotate(Vector3(0.0, -1.0, 0.0));
    startPoints = marginSidePoints(*margin);
    for (int i = 0; i < 4; ++i)
        endPoints[i] =
            Point3(startPoints[i].x + 2.0 * b.x, startPoints[i].y + 2.0 * b.y, startPoints[i].z + 2.0 * b.z);
    return 0;
}

double EmergenceAngle::sideAngle(const Point3& leadPoint, const Point3& marginPoint, const Vector3& axis)
{
    const Vector3 d(leadPoint, marginPoint);
    const Vector3 u = Vector3(leadPoint.x, 0.0, leadPoint.z).getNormalized();
    const double along = axis.dot(u);
    const Vector3 radialFree(axis.x - along * u.x, axis.y - along * u.y, axis.z - along * u.z);
    return 90.0 - d.angle(radialFree);
}

void EmergenceAngle::limitAngle(double computed, double maximum, int side, double current, double& result)
{
    double tilt = 0.0;
    MarginComp* marginComp = getMarginComp();
    if (const TransformParameters* t = marginComp ? marginComp->getTransformParameters() : nullptr)
    {
        switch (side)
        {
        case 0:
            tilt = t->getAngleFl() - 90.0;
            break;
        case 1:
            tilt = 90.0 - t->getAngleMd();
            break;
        case 2:
            tilt = 90.0 - t->getAngleFl();
            break;
        case 3:
            tilt = t->getAngleMd() - 90.0;
            break;
        default:
            break;
        }
    }
    if (computed <= 0.0)
    {
        result = computed;
        return;
    }
    double limit = std::min(maximum, computed);
    if (tilt > 0.0)
        limit += tilt;
    if (current > limit)
        result = limit;
    else if (current <= 0.0)
        result = 0.0;
}

bool EmergenceAngle::applyAngles(AbutmentParameters& parameters, const std::array<double, 4>& angles)
{
    bool changed = false;
    for (int i : {0, 2, 1, 3})
    {
        const double old = (parameters.*kSides[i].angle)();
        if (!(std::fabs(old - angles[i]) > 1e-6))
            continue;
        logger->info(std::string("PARAMETER IS ADJUSTED (EMERGENCE ANGLE): name = ") + kSides[i].name +
                     ", old value=" + toString(old) + " new value=" + toString(angles[i]));
        (parameters.*kSides[i].setAngle)(angles[i]);
        parameters.setModified(true);
        parameters.setBaseChanged(true);
        parameters.refreshModified();
        changed = true;
    }
    return changed;
}

} // namespace KTV
