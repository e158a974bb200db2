#pragma once
// A NURBS curve fitted to a point list in the least-squares sense with a chosen number of
// control points: open with fixed end points (optionally with a bending-energy term), or
// closed with matching end points and end tangents. All control points have weight 1 and
// the knots are clamped on [0, 1]. Once built it is an ordinary NurbsCurve.

#include "geometry/nurbs/NurbsCurve.h"

#include <vector>

namespace KTV
{

class PointVector;

class ApproximatedCurve : public NurbsCurve
{
public:
    // Open fit with fixed end points; n control points of the given degree. parameters (M
    // entries) and knots (n + degree + 1 entries) are used when given, else chord-length
    // parameters and averaged knots. A normal matrix with determinant exactly 0 is solved in
    // the least-squares sense. An empty list throws std::runtime_error.
    ApproximatedCurve(int degree, int n, const PointVector& points, const std::vector<double>* parameters,
                      const std::vector<double>* knots);
    // endCondition 1: open fit (fitType 1) or faired open fit (other fitType, cubic only); the
    // knots are not used. Other endCondition: closed fit (fitType 1) with the given or averaged
    // knots, or no fit at all (other fitType: the curve stays empty). The open forms throw
    // KTV::matrix_error "Matrix<T>::operator!: Inversion of a singular matrix" when the normal
    // matrix is singular (for example fewer interior points than interior control points).
    ApproximatedCurve(int degree, int n, const std::vector<double>* knots, const PointVector& points,
                      int fitType, int endCondition);
    ApproximatedCurve(const ApproximatedCurve& other) = default;
    ~ApproximatedCurve() override;

    // The parameter assigned to each input point.
    const std::vector<double>& getParameters() const { return m_parameters; }

private:
    void fitOpen(int degree, int n, const PointVector& points, const std::vector<double>* parameters,
                 const std::vector<double>* knots, bool tested);
    void fitFaired(int degree, int n, const PointVector& points);
    void fitClosed(int degree, int n, const PointVector& points, const std::vector<double>* knots);

    std::vector<double> m_parameters;
};

} // namespace KTV
