/*
 * Fits an orthogonal frame to a point cloud: a finiteness check, the centroid, the scatter matrix
 * about it, then its eigenvectors sorted by eigenvalue. Each way out writes all four outputs, so a
 * caller gets either a full frame or zeros and no leftovers.
 */
#include "design/features/PrincipalAxes.h"

#include "geometry/transforms/Matrix.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace KTV
{

void getPrincipalAxes(const std::vector<Point3>& points, Point3& centroid, Vector3& axis1, Vector3& axis2,
                      Vector3& axis3)
{
    const auto giveZero = [&]
    {
        centroid = Point3();
        axis1 = axis2 = axis3 = Vector3();
    };
    const auto finite = [](const Triplet& p)
    { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); };
    if (points.empty() || !std::all_of(points.begin(), points.end(), finite))
    {
        giveZero();
        return;
    }
    Triplet sum;
    for (const Point3& p : points)
        sum += p;
    centroid = Point3(sum / static_cast<double>(points.size()));
    Matrix<double> scatter(3, 3);
    for (const Point3& p : points)
    {
        const Triplet d = p - centroid;
        for (unsigned i = 0; i < 3; ++i)
            for (unsigned j = 0; j < 3; ++j)
                scatter.at(i, j) += d[static_cast<int>(i)] * d[static_cast<int>(j)];
    }
    Matrix<double> values, vectors;
    int info = 0;
    if (scatter.eigen(values, vectors, &info) == 0 || info != 0)
    {
        giveZero();
        return;
    }
    std::vector<int> order(3);
    std::iota(order.begin(), order.end(), 0);
    // order lists the eigenvalue indices by falling value: values 1, 5, 3 give 1, 2, 0.
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return values.at(a, 0) > values.at(b, 0); });
    vectors.ReshapeColumnVectors(order);
    // Negating a 3x3 matrix multiplies its determinant by (-1)^3, so one negation makes a
    // left-handed set right-handed and keeps the line of each axis.
    if (vectors.Det() < 0.0)
        vectors = -vectors;
    axis1 = Vector3(vectors.at(0, 0), vectors.at(1, 0), vectors.at(2, 0));
    axis2 = Vector3(vectors.at(0, 1), vectors.at(1, 1), vectors.at(2, 1));
    axis3 = Vector3(vectors.at(0, 2), vectors.at(1, 2), vectors.at(2, 2));
}

} // namespace KTV
