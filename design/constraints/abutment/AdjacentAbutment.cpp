/*
 * Scores how well an abutment lines up with the abutments numbered one below and one above it,
 * adding penalties that grow with the mismatch. neighbourFor decides whether a pair is coupled at
 * all, and abutmentFrame places both members in common coordinates. For a coupled pair, solve
 * compares heights along a shared axis and, except across the midline, the facial cusp directions.
 * Mode 0 does nothing, as the rule has no violation to report.
 */
#include "design/constraints/abutment/AdjacentAbutment.h"

#include "components/abutments/AbutmentComp.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "components/teeth/RestorationComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "data/records/AbutmentParameters.h"
#include "data/records/TransformParameters.h"
#include "design/models/AbutmentOcclusion.h"
#include "editor/bus/TypeIds.h"
#include "geometry/transforms/PoiTransforms.h"
#include "geometry/transforms/PointTransforms.h"
#include "geometry/transforms/XForm.h"
#include "geometry/vocabulary/Line.h"
#include "services/Logger.h"

#include <memory>

namespace KTV
{

AdjacentAbutment::AdjacentAbutment(int mode, const OptWeightConfig* weights)
    : ToothPartDesign("AdjacentAbutment", mode, weights)
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.AdjacentAbutment");
}

AdjacentAbutment::~AdjacentAbutment() = default;

namespace
{

// The neighbour of tooth number t that the abutment is coupled with; null when none.
AbutmentComp* neighbourFor(QuorvaneCaseComp& caseComp, AbutmentComp& own, int t)
{
    auto* other = dynamic_cast<AbutmentComp*>(caseComp.findByNumber(t));
    if (!other || other->isA(TypeIds::NullAbutmentComp))
        return nullptr;
    if (own.isCanine() || other->isCanine())
        return nullptr;
    // 16 ends the upper arch and 17 starts the lower one: numbers in a row, not neighbours.
    const int a = own.getNumber();
    if ((a == 16 && t == 17) || (a == 17 && t == 16))
        return nullptr;
    // These pairs are accepted before the stricter tests below. With teeth numbered 1 to 32,
    // bicuspids 4 and 5 couple here, while 3 and 4 fail the next test because only one is a
    // bicuspid. Molars 2 and 3 pass both and are coupled as posterior teeth.
    if ((own.isCentral() && other->isCentral()) ||
        (own.isLower() && other->isLower() && own.isAnterior() && other->isAnterior()) ||
        (own.isBicuspid() && other->isBicuspid()))
        return other;
    if (own.isBicuspid() != other->isBicuspid())
        return nullptr;
    return own.isPosterior() && other->isPosterior() ? other : nullptr;
}

// The unit's placement times the path-of-insertion transform of the abutment's transform record.
Transformer abutmentFrame(AbutmentComp& abutment)
{
    Transformer base;
    if (auto* unit = dynamic_cast<ToothUnitComp*>(abutment.getParent()))
        unit->getTransform().toTransformer(base);
    Transformer frame;
    // With no transform record, the unit's placement alone serves as the frame.
    const TransformParameters* t = abutment.getTransformParameters();
    if (t)
        makePoiTransformTimes(base, t->getCenterFl(), t->getCenterMd(), t->getAngleFl(), t->getAngleMd(),
                              t->getHexRotation(), frame);
    else
        frame = base;
    return frame;
}

Vector3 yAxis(const Transformer& frame)
{
    // The elements are four apart: the second column of a matrix stored by rows of four. The
    // translation is left out, since only a direction is wanted.
    return Vector3(frame.m[1], frame.m[5], frame.m[9]);
}

} // namespace

void AdjacentAbutment::solve()
{
    if (mode == 0)
        return;
    resetPenalties();
    AbutmentComp* own = getAbutmentComp();
    QuorvaneCaseComp* caseComp = getCaseComp();
    if (!own || !caseComp)
        return;
    const int a = own->getNumber();
    RestorationComp* restoration = caseComp->getRestoration(a);
    // Tooth numbers run from 1 to 32, so 1 has no lower neighbour and 32 no upper one.
    AbutmentComp* lower = a >= 2 ? neighbourFor(*caseComp, *own, a - 1) : nullptr;
    AbutmentComp* upper = a <= 31 ? neighbourFor(*caseComp, *own, a + 1) : nullptr;
    const Transformer frameA = abutmentFrame(*own);
    const AbutmentParameters recordA = own->getParams();

    auto levelTerms = [&](AbutmentComp& other)
    {
        const Transformer frameB = abutmentFrame(other);
        const AbutmentParameters recordB = other.getParams();
        const Vector3 ya = yAxis(frameA);
        const Vector3 yb = yAxis(frameB);
        // The two Y axes are summed into a common direction, so neither abutment's tilt decides
        // alone. The line passes through the origin, which is enough because only distances along
        // it are used.
        const Line axis(Vector3(-(ya.x + yb.x), -(ya.y + yb.y), -(ya.z + yb.z)), Point3(0.0, 0.0, 0.0));
        auto term = [&](double heightA, double heightB)
        {
            // A height h is the point at y = -h in the abutment's own frame. Projecting both
            // points on one line drops the sideways gap between the teeth and leaves the
            // difference in level. For two identical rigid frames, heights 5.0 and 4.5 give 0.5,
            // or a penalty of 0.5 at weight 1.0.
            const Point3 pa = axis.project(transformPoint(frameA.m, Point3(0.0, -heightA, 0.0)));
            const Point3 pb = axis.project(transformPoint(frameB.m, Point3(0.0, -heightB, 0.0)));
            addPenalty(levelWeight * pa.distance(pb));
        };
        term(recordA.getCuspHeightFacial(), recordB.getCuspHeightFacial());
        if (own->isPosterior())
        {
            term(recordA.getCuspHeightLingual(), recordB.getCuspHeightLingual());
            term(recordA.getFossaHeight(), recordB.getFossaHeight());
        }
    };
    auto angleTerm = [&](AbutmentComp& other)
    {
        AbutmentOcclusion* oa = own->getOcclusion();
        AbutmentOcclusion* ob = other.getOcclusion();
        const Vector3 da(oa->getOcclusionPoint3(), oa->getOcclusionPoint4());
        const Vector3 db(ob->getOcclusionPoint3(), ob->getOcclusionPoint4());
        // A cusp line shorter than 1e-6 has no usable direction, so it scores 0 instead of a
        // meaningless angle.
        const double angle = da.length() < 1e-6 || db.length() < 1e-6 ? 0.0 : da.angle(db);
        addPenalty(angleWeight * angle);
    };
    auto couple = [&](AbutmentComp& other, int t, bool withAngle)
    {
        if (caseComp->getRestoration(t) != restoration)
        {
            levelWeight = 0.2;
            angleWeight = 0.04;
        }
        levelTerms(other);
        if (withAngle)
            angleTerm(other);
    };
    // The angle is left out across the midline, between 8 and 9 and between 24 and 25. Tooth 9
    // skips it for its lower neighbour and tooth 8 for its upper one, so both sides treat the pair
    // alike.
    if (lower)
        couple(*lower, a - 1, a != 9 && a != 25);
    if (upper)
        couple(*upper, a + 1, a != 8 && a != 24);
}

bool AdjacentAbutment::needsSolve()
{
    // This differs from the base answer only in mode 0, where solve returns at once.
    return true;
}

} // namespace KTV
