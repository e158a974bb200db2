#include "design/constraints/crown/CrownAngleValidator.h"

#include "components/crowns/CrownComp.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "geometry/vocabulary/Vector3.h"

namespace KTV
{

namespace
{

// The crown's axis in case coordinates: from its origin towards the occlusal end (local -y).
Vector3 worldAxis(CrownComp& crown)
{
    const Point3 origin = crown.localToWorldPoint(Point3(0.0, 0.0, 0.0), false);
    const Point3 tip = crown.localToWorldPoint(Point3(0.0, -1.0, 0.0), false);
    Vector3 axis(tip.x - origin.x, tip.y - origin.y, tip.z - origin.z);
    axis.normalize();
    return axis;
}

} // namespace

CrownAngleValidator::CrownAngleValidator(int mode, const OptWeightConfig* weights)
    : ToothPartDesign("CrownAngleValidator", mode, weights)
{
}

CrownAngleValidator::~CrownAngleValidator() = default;

void CrownAngleValidator::solve()
{
    resetPenalties();
    double value = 0.0;
    CrownComp* crown = getCrownComp();
    QuorvaneCaseComp* caseComp = getCaseComp();
    CrownComp* neighbour = nullptr;
    // Crowns 216 and 217 stand in different jaws: no neighbour across that boundary.
    if (crown && caseComp && crown->getNumber() != 216)
        neighbour = dynamic_cast<CrownComp*>(caseComp->findByNumber(crown->getNumber() + 1));
    if (neighbour && ((crown->isAnterior() && neighbour->isAnterior()) ||
                      (crown->isPosterior() && neighbour->isPosterior())))
        value = (1.0 - worldAxis(*crown).dot(worldAxis(*neighbour))) * 1000.0;
    addPenalty(value);
}

} // namespace KTV
