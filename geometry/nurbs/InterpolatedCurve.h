#pragma once
// A NURBS curve through every point of a list: global interpolation at chord-length
// parameters, a closed curve with one tangent at its seam, or a polyline (degree 1 or two
// points). Consecutive duplicate points (within 1e-6) are dropped first. Control points have
// weight 1, knots are clamped on [0, 1].

#include "geometry/nurbs/NurbsCurve.h"

#include <vector>

namespace KTV
{

class PointVector;
class Triplet;

class InterpolatedCurve : public NurbsCurve
{
public:
    // degree 1 or two kept points give the polyline (uniform knots); a single kept point, or
    // fewer than three kept points for a higher degree, gives an empty curve; closed with coinciding first
    // and last points gives the closed form, else global interpolation. parameters (one per kept point) and
    // knots (kept + degree + 1 entries, kept + degree + 3 for the closed form) are used when given. A degree
    // above kept - 1 is lowered to kept - 1 for the global interpolation.
    InterpolatedCurve(int degree, const PointVector& points, bool closed,
                      const std::vector<double>* parameters, const std::vector<double>* knots);
    InterpolatedCurve(const InterpolatedCurve& other) = default;
    ~InterpolatedCurve() override;

    // One parameter per interpolated point; empty for the polyline form.
    const std::vector<double>& getParameters() const { return m_parameters; }

private:
    // How D0 and D1 of interpolateWithEndDifferences are read.
    enum EndMode
    {
        // P_1 - P_0 = D0 and P_{n-1} - P_{n-2} = D1.
        Differences = 0,
        // D0 and D1 are the end derivatives.
        Derivatives = 1
    };

    void interpolateGlobal(int degree, const PointVector& points, const std::vector<double>* parameters,
                           const std::vector<double>* knots);
    void interpolateWithEndDifferences(int degree, const PointVector& points, const Triplet& D0,
                                       const Triplet& D1, int mode, const std::vector<double>* parameters,
                                       const std::vector<double>* knots);

    std::vector<double> m_parameters;
};

} // namespace KTV
