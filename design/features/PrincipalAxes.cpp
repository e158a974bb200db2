#include "design/features/PrincipalAxes.h"

#include "geometry/transforms/Matrix.h"

#include <algorithm>
#include <numeric>

namespace KTV
{

void getPrincipalAxes(const std::vector<Point3>& points, Point3& centroid, Vector3& axis1, Vector3& axis2,
                      Vector3& axis3)
{
    if (points.empty())
    {
        centroid = Point3();
        axis1 = axis2 = axis3 = Vector3();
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
    scatter.eigen(values, vectors);
    std::vector<int> order(3);
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return values.at(a, 0) > values.at(b, 0); });
    vectors.ReshapeColumnVectors(order);
    if (vectors.Det() < 0.0)
        vectors = -vectors;
    axis1 = Vector3(vectors.at(0, 0), vectors.at(1, 0), vectors.at(2, 0));
    axis2 = Vector3(vectors.at(0, 1), vectors.at(1, 1), vectors.at(2, 1));
    axis3 = Vector3(vectors.at(0, 2), vectors.at(1, 2), vectors.at(2, 2));
}

} // namespace KTV
