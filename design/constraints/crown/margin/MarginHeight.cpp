/*
 * Works out, for four sides of the margin, the lowest level allowed above the base profile and the
 * height needed to reach it. In mode 0 solve writes the raised heights into the margin record and
 * asks the tooth unit to resolve; in other modes it leaves the heights alone and records the
 * shortfalls as penalties. Each side takes its data from the kSides table, its cone limit from its
 * rotated direction and its new height from raiseToLevel.
 */
#include "design/constraints/crown/margin/MarginHeight.h"

#include "components/abutments/AbutmentComp.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "components/teeth/MarginComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "data/material/DetermineMaterial.h"
#include "data/records/AbutmentParameters.h"
#include "data/records/MarginParameters.h"
#include "data/records/TransformParameters.h"
#include "design/constraints/crown/margin/ConeAngleLimit.h"
#include "design/models/EmergenceProfile.h"
#include "design/models/Margin.h"
#include "design/models/RotationAboutY.h"
#include "geometry/transforms/PoiTransforms.h"
#include "geometry/transforms/PointTransforms.h"
#include "services/Conversions.h"
#include "services/Logger.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace KTV
{

namespace
{

const double kDegree = 3.14159265358979323846 / 180.0;

// One side of the margin: its direction before the hex rotation, its reference height among
// (facial, left, lingual, right), its margin point and its height fields.
struct MarginSide
{
    const char* field;
    Vector3 direction;
    std::size_t reference;
    Point3 (Margin::*point)();
    double (MarginParameters::*height)() const;
    void (MarginParameters::*setHeight)(const double&);
    void (AbutmentParameters::*setDovrenHeight)(const double&);
};

// The member pointers let one loop serve all four sides. The row order is also the order of the
// penalties, but it differs from the order of the reference heights: lingual is the second row and
// reads reference 2, left is the third and reads reference 1.
const MarginSide kSides[4] = {
    {"height_facial", Vector3(0.0, 0.0, -1.0), 0, &Margin::getFacialPoint, &MarginParameters::getHeightFacial,
     &MarginParameters::setHeightFacial, &AbutmentParameters::setHeightFacial},
    {"height_lingual", Vector3(0.0, 0.0, 1.0), 2, &Margin::getLingualPoint,
     &MarginParameters::getHeightLingual, &MarginParameters::setHeightLingual,
     &AbutmentParameters::setHeightLingual},
    {"height_left", Vector3(-1.0, 0.0, 0.0), 1, &Margin::getLeftPoint, &MarginParameters::getHeightLeft,
     &MarginParameters::setHeightLeft, &AbutmentParameters::setHeightLeft},
    {"height_right", Vector3(1.0, 0.0, 0.0), 3, &Margin::getRightPoint, &MarginParameters::getHeightRight,
     &MarginParameters::setHeightRight, &AbutmentParameters::setHeightRight},
};

} // namespace

MarginHeight::MarginHeight() : ToothPartDesign("MarginHeight")
{
    runAfterInterrupt = true;
    logger = std::make_shared<Logger>("morvane.zpr.constraints.marginheight");
}

MarginHeight::MarginHeight(int mode, const OptWeightConfig* weights)
    : ToothPartDesign("MarginHeight", mode, weights)
{
    runAfterInterrupt = true;
    logger = std::make_shared<Logger>("morvane.zpr.constraints.marginheight");
}

MarginHeight::~MarginHeight() = default;

void MarginHeight::solve()
{
    MarginComp* margin = getMarginComp();
    AbutmentComp* abutment = getAbutmentComp();
    QuorvaneCaseComp* caseComp = getCaseComp();
    if (!margin || !abutment || !caseComp || !margin->getMarginModel() || !abutment->getBaseSurface())
        return;
    MarginParameters& record = margin->getParams();
    const TransformParameters* transform = margin->getTransformParameters();
    if (!transform)
        return;
    if (mode == 0)
    {
        // Only the adjusting mode waits for a modified record; the penalty modes evaluate the
        // margin on each solve.
        if (!component || !component->shiftValid() || !record.isModified())
            return;
    }
    else
        resetPenalties();

    const bool dovren = DetermineMaterial(abutment->getCaseIdNumber(), abutment->getNumber()).isDovrenCrown();
    const double thickness = caseComp->getMinShoulderThickness();
    const double sharpness = caseComp->getMinShoulderSharpnessAngle();
    const ConeAngleLimit cone(transform->getAngleFl(), transform->getAngleMd(), transform->getHexRotation(),
                              caseComp->getMinBaseCone(), abutment->tissueConeLength());

    Transformer poi;
    makePoiTransform(transform->getCenterFl(), transform->getCenterMd(), transform->getAngleFl(),
                     transform->getAngleMd(), poi);
    // The heights are measured along this direction. It is normalised so that its y component in
    // raiseToLevel is a pure cosine of the tilt.
    const Vector3 axis = Vector3(poi.get(0, 1), poi.get(1, 1), poi.get(2, 1)).getNormalized();
    Transformer hex;
    rotationAboutY(transform->getHexRotation(), hex);

    std::vector<double> widths;
    std::vector<double> references;
    EmergenceProfile::profileAtHeight(*abutment->getBaseSurface(), widths, references, false);
    // A short profile is padded with zeros, so the reference indexes 0 to 3 of the table stay in
    // range.
    references.resize(4, 0.0);

    Margin* model = margin->getMarginModel();
    bool adjusted = false;
    for (const MarginSide& side : kSides)
    {
        const Vector3 d = transformVector(hex, side.direction);
        const double limit = cone.angle(d) * kDegree;
        // With reference 1.0, thickness 0.5, a cone limit of 0 degrees and a sharpness of 30
        // degrees, the level is 1.0 + 0.5 * (1 + 0.5) = 1.75. A larger cone limit lowers the
        // cosine and with it the level.
        const double level =
            references[side.reference] + thickness * (std::cos(limit) + std::sin(sharpness * kDegree));
        const double current = (record.*side.height)();
        // raiseToLevel adds to the value it is given, so h starts at the current height and h -
        // current is the missing part.
        double h = current;
        const bool violated = raiseToLevel(poi, (model->*side.point)(), axis, level, h);
        double penalty = 0.0;
        if (violated && mode != 0)
            penalty = h - current;
        else if (violated)
        {
            (record.*side.setHeight)(h);
            if (dovren)
            {
                // The same height goes into the abutment record for this kind of crown, and the
                // base is flagged as changed.
                AbutmentParameters& parameters = abutment->getParams();
                (parameters.*side.setDovrenHeight)(h);
                parameters.setBaseChanged(true);
            }
            logger->info(std::string("PARAMETER IS ADJUSTED (MIN HEIGHT VIOLATION): name=") + side.field +
                         ", value=" + toString(h));
            adjusted = true;
        }
        // A side that is high enough still adds a 0, which keeps the number and order of the
        // penalties the same from solve to solve.
        if (mode != 0)
            addPenalty(penalty);
    }
    if (adjusted)
    {
        // The record is handed back once, after all sides are done, and only if one of them was
        // raised.
        margin->setMarginParameters(record);
        if (ToothUnitComp* unit = getToothUnitComp())
            unit->setNeedsResolve(true);
    }
    logger->debug(name + " - TOTAL PENALTY =" + toString(totalPenalty()));
}

bool MarginHeight::raiseToLevel(const Transformer& frame, const Point3& point, const Vector3& axis,
                                double level, double& height)
{
    // Up is negative y in this frame, so the point's level is -y. The rise is divided by the
    // axis's y component because a tilted axis gains less level per unit of height: y -1.5 and
    // level 1.75 lack 0.25, which adds 0.25 on an upright axis and 0.3125 where that component is
    // 0.8.
    const double y = transformPoint(frame.m, point).y;
    if (level > -y)
    {
        height += (level + y) / axis.dot(Vector3(0.0, 1.0, 0.0));
        return true;
    }
    return false;
}

} // namespace KTV
