/*
 * Looks for solid mesh vertices of a healing abutment that lie inside the screw-head space. It
 * reuses the cached geometry of the base rule but tests vertices instead of contours, in an
 * insertion frame that includes the hex rotation. The highest vertex inside is reported and the
 * shift is turned off; no penalty is added.
 */
#include "design/constraints/abutment/core/ScrewExposureCHA.h"

#include "components/abutments/AbutmentComp.h"
#include "data/records/TransformParameters.h"
#include "design/constraints/abutment/core/ScrewSpace.h"
#include "design/solids/HealingAbutment.h"
#include "geometry/mesh/TriangleMesh.h"
#include "geometry/transforms/PoiTransforms.h"
#include "geometry/transforms/PointTransforms.h"

#include <cmath>
#include <limits>

namespace KTV
{

namespace detail
{

int highestVertexInside(const TriangleMesh& mesh, const Transformer& frame, double rLimit, double depthTop)
{
    // Tracked from the lowest value, so that the first inside vertex always replaces the start.
    double highest = std::numeric_limits<double>::lowest();
    int index = -1;
    for (int i = 0; i < mesh.getNumberOfVertices(); ++i)
    {
        const Point3 q = transformPoint(frame.m, mesh.getVertex(i));
        const double depth = -q.y;
        // A vertex exactly on the radius limit counts as inside, one exactly at depthTop does not.
        // Of several at the same depth the first is kept.
        if (std::sqrt(q.x * q.x + q.z * q.z) <= rLimit && depth < depthTop && depth > highest)
        {
            highest = depth;
            index = i;
        }
    }
    return index;
}

} // namespace detail

ScrewExposureCHA::ScrewExposureCHA()
{
    name = "ScrewExposureCHA";
}

void ScrewExposureCHA::solve()
{
    AbutmentComp* abutment = getAbutmentComp();
    if (!abutment)
        return;
    detail::computeScrewSpace(*this, *abutment);
    resetPenalties();
    HealingAbutment* healing = abutment->getHealingModel();
    if (!healing)
        return;
    healing->update();
    TriangleMesh* mesh = healing->getSolidMesh();
    // The healing model is updated before the mesh is fetched, so these checks see the current
    // solid.
    if (!abutment->shiftValid() || !abutment->getParams().isCoreChanged() || !mesh ||
        mesh->getNumberOfVertices() < 1)
        return;
    Transformer frame;
    if (const TransformParameters* t = abutment->getTransformParameters())
        makePoiTransformRotated(t->getCenterFl(), t->getCenterMd(), t->getAngleFl(), t->getAngleMd(),
                                t->getHexRotation(), frame);
    const int index = detail::highestVertexInside(*mesh, frame, hasChamfer ? rSeat : rHead, depthTop);
    if (index < 0)
        return;
    // The report uses the vertex in mesh coordinates; the frame serves only for the search.
    reportViolation(mesh->getVertex(index), "screw head exposed", "");
    abutment->setShiftActive(false);
}

bool ScrewExposureCHA::allowDuplicate()
{
    return true;
}

} // namespace KTV
