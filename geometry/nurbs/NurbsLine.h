#pragma once
// A straight segment as a NURBS curve: degree 1 between two points, or a straight Bezier
// curve of any degree with evenly spread control points. Profile pieces and the bridges of
// joined curves are made of it.

#include "geometry/nurbs/NurbsCurve.h"

namespace KTV
{

class PointVector;

class NurbsLine : public NurbsCurve
{
public:
    // Degree 1, knots [0, 0, 1, 1], control points a and b (weight 1).
    NurbsLine(const Point3& a, const Point3& b);
    // Degree `degree` from the first to the last point of the list (points between unused):
    // clamped knots without interior values, P_i = first + (i / degree)(last - first).
    NurbsLine(int degree, const PointVector& points);
    NurbsLine(const NurbsLine& other) = default;
    ~NurbsLine() override;
};

} // namespace KTV
