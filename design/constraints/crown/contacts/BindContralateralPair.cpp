/*
 * Keeps a paired crown's partner as its mirror image about a plane stored both in the crown's
 * local frame and in world space. Solving copies the crown's shape to the partner and, for central
 * crowns, reflects three reference points in the world plane, fits the partner's matching points
 * to them and writes the result as angles and a translation. The world plane then goes to the
 * partner's own rule, so both rules hold the same plane. The local copy is rederived from the
 * world one after each successful placement.
 */
#include "design/constraints/crown/contacts/BindContralateralPair.h"

#include "components/crowns/CrownComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "data/records/TransformParameters.h"
#include "design/constraints/CSolver.h"
#include "design/constraints/RuleTree.h"
#include "design/lsmcrown/LSMCrown.h"
#include "editor/bus/DesignFlags.h"
#include "geometry/transforms/PoiTransforms.h"
#include "geometry/transforms/PointRegistration.h"
#include "geometry/transforms/Transformer.h"
#include "geometry/transforms/XForm.h"
#include "geometry/vocabulary/Plane4.h"
#include "services/Logger.h"

#include <cmath>
#include <memory>
#include <vector>

namespace KTV
{

namespace
{

// Control points 0, 7 and 10 (remapped crown) or 9, in the crown model frame.
std::vector<Point3> referencePoints(LSMCrown& model)
{
    std::vector<Point3> out(3);
    model.getControlPointPosition(out[0], 0, false);
    model.getControlPointPosition(out[1], 7, false);
    model.getControlPointPosition(out[2], model.isMirrored() ? 10 : 9, false);
    return out;
}

// Counterpart of localToWorldPoint, used to store a world plane point back in crown coordinates.
Point3 worldToLocal(CrownComp& crown, const Point3& world)
{
    XForm toCrown;
    crown.getWorldToCrown(toCrown, false);
    return toCrown.transformPoint(world);
}

std::array<double, 3> shiftOf(const LSMCrown& model)
{
    Vector3 scale, shift, angles;
    model.getPlacement(scale, shift, angles);
    return {shift.x, shift.y, shift.z};
}

} // namespace

BindContralateralPair::BindContralateralPair() : ToothPartDesign("BindContralateralPair")
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.bindcontralateralpair");
}

BindContralateralPair::~BindContralateralPair() = default;

// Requires a paired statistical crown on the active tooth, so the crown being edited drives the
// pair and the partner follows. A missing model, partner or tooth unit ends the call with nothing
// changed.
void BindContralateralPair::solve()
{
    CrownComp* crown = getCrownComp();
    auto* model = crown ? dynamic_cast<LSMCrown*>(crown->getModel()) : nullptr;
    ToothUnitComp* unit = getToothUnitComp();
    if (!model || !crown->isPaired() || !unit || unit->getNumber() != activeToothNumber.load())
        return;
    CrownComp* partner = crown->getPairedCrown();
    auto* partnerModel = partner ? dynamic_cast<LSMCrown*>(partner->getModel()) : nullptr;
    ToothUnitComp* partnerUnit = partner ? detail::toothUnitOf(partner) : nullptr;
    if (!partnerModel || !partnerUnit)
        return;

    // The crown is updated before the copy so that the partner receives its current shape, and the
    // partner is updated before its reference points are read further down.
    model->update();
    partnerModel->copyFromContralateral(model);
    partnerModel->update();
    // Pairs that are not central share the shape alone; the mirror plane and the partner's
    // placement are left as they are.
    if (!crown->isCentral())
        return;

    const std::vector<Point3> own = referencePoints(*model);
    const Point3& r = own[2];
    const Vector3 bindingNormal(-1.0, 0.0, 0.2);
    auto placeWorldPlane = [&]
    {
        worldMirrorPoint = crown->localToWorldPoint(localMirrorPoint, false);
        worldMirrorNormal = crown->localToWorldVector(localMirrorNormal, false);
    };
    // A zero local point means that no plane has been set yet. The first solve seeds it at the
    // third reference point, with a normal mainly along negative x and tilted slightly towards z.
    if (localMirrorPoint.isZero())
    {
        localMirrorPoint = r;
        localMirrorNormal = bindingNormal;
        placeWorldPlane();
    }
    std::vector<Point3> world;
    for (const Point3& p : own)
        world.push_back(crown->localToWorldPoint(p, false));
    const std::array<double, 3> shift = shiftOf(*model);
    if (crown->isShiftDrag())
    {
        // During a shift drag the plane travels with the crown: with a saved x shift of 0.2 and a
        // current one of 0.5, the local point moves by 0.3. Outside a drag the world plane stays
        // put, so moving the crown moves its mirror image the opposite way across the plane.
        localMirrorPoint.x += shift[0] - savedCrownShift[0];
        placeWorldPlane();
    }

    // A plane without a normal reflects nothing: the partner keeps its placement.
    if (worldMirrorNormal.length() < 1e-12)
    {
        logger->warn(name + " - the mirror plane has no normal; the partner keeps its placement");
        return;
    }
    const Plane4 plane(worldMirrorNormal, worldMirrorPoint);
    std::vector<Point3> mirrored;
    for (const Point3& p : world)
        mirrored.push_back(plane.mirror(p));
    const std::vector<Point3> partnerPoints = referencePoints(*partnerModel);
    XForm fit; // identity: its last row stays (0, 0, 0, 1)
    // Reflection alone is not a rigid motion, but a mirrored triangle is congruent to the
    // original, so three points can still be matched by a rotation and a translation. The fit maps
    // the partner's model points onto the mirrored world points.
    if (!computeRigidTransform(partnerPoints, mirrored, fit))
    {
        logger->warn(name +
                     " - the partner's reference points give no rigid fit; the partner keeps its placement");
        return;
    }

    Transformer unitFrame;
    Transformer placement;
    partnerUnit->getTransform().toTransformer(unitFrame);
    fit.toTransformer(placement);
    double s1 = 0.0, s2 = 0.0, s3 = 0.0, angleFl = 90.0, angleMd = 90.0, hex = 0.0;
    // Expresses the fitted placement relative to the partner tooth unit's frame, as three offsets
    // and three angles. The angles go into the transform record and the offsets into the model.
    decomposePoiTransform(unitFrame, placement, s1, s2, s3, angleFl, angleMd, hex);

    // Stored after the plane has moved, so the next drag step adds just the shift made since this
    // solve.
    savedCrownShift = shift;
    localMirrorPoint = worldToLocal(*crown, worldMirrorPoint);
    localMirrorNormal = crown->worldToCrownVector(worldMirrorNormal, false);

    if (TransformParameters* t = partner->getTransformParameters())
    {
        // Each angle is written only when it differs, so a repeated solve with the same result
        // leaves the record untouched.
        if (t->getAngleFl() != angleFl)
            t->setAngleFl(angleFl);
        if (t->getAngleMd() != angleMd)
            t->setAngleMd(angleMd);
        if (t->getHexRotation() != hex)
        {
            t->setHexRotation(hex);
            t->setModified(true);
        }
    }
    // The offsets change order and one changes sign: s1 = 1, s2 = 2, s3 = 3 gives translate(2, -3,
    // 1).
    partnerModel->translate(s2, -s3, s1);
    partnerModel->update();
    updatePartner();
}

// The rule asks to be solved at every opportunity; solve itself filters out crowns that do not
// qualify.
bool BindContralateralPair::needsSolve()
{
    return true;
}

// dx is measured along the crown's local x axis; the stored world point is not changed here.
void BindContralateralPair::moveMirrorPoint(double dx)
{
    localMirrorPoint.x += dx;
}

// Finds the first rule of this type that belongs to the partner crown and hands it the world
// plane. It does not call that rule's solve, so the two rules cannot trigger each other in a loop.
void BindContralateralPair::updatePartner()
{
    CSolver* solver = globalSolver.load();
    CrownComp* crown = getCrownComp();
    CrownComp* partner = crown ? crown->getPairedCrown() : nullptr;
    if (!solver || !partner)
        return;
    for (const std::unique_ptr<Constraint>& rule : solver->getConstraints())
    {
        auto* other = dynamic_cast<BindContralateralPair*>(rule.get());
        if (!other || other == this || other->getCrownComp() != partner)
            continue;
        other->worldMirrorPoint = worldMirrorPoint;
        other->worldMirrorNormal = worldMirrorNormal;
        other->rebindFromWorld();
        return;
    }
}

// Expects the world plane to be set beforehand. Saving the current shift with it gives a later
// drag on this crown a fresh starting point instead of an old difference.
void BindContralateralPair::rebindFromWorld()
{
    CrownComp* crown = getCrownComp();
    auto* model = crown ? dynamic_cast<LSMCrown*>(crown->getModel()) : nullptr;
    if (!model)
        return;
    savedCrownShift = shiftOf(*model);
    localMirrorPoint = worldToLocal(*crown, worldMirrorPoint);
    localMirrorNormal = crown->worldToCrownVector(worldMirrorNormal, false);
}

} // namespace KTV
