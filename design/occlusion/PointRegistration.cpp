/*
 * Each function returns the value of KTV_PENDING() directly; the arguments are unnamed, so point
 * lists, transforms and matrices are neither read nor changed here.
 */
#include "design/occlusion/PointRegistration.h"

#include "geometry/transforms/XForm.h"
#include "services/Pending.h"

namespace KTV
{

bool computeRigidTransform(const std::vector<Point3>&, const std::vector<Point3>&, XForm&)
{
    return KTV_PENDING();
}

double computeSimilarityTransform(const std::vector<Point3>&, const std::vector<Point3>&, XForm&)
{
    return KTV_PENDING();
}

bool fitSimilarity(const std::vector<Point3>&, const std::vector<Point3>&, Matrix<double>&, Matrix<double>&,
                   double&)
{
    return KTV_PENDING();
}

} // namespace KTV
