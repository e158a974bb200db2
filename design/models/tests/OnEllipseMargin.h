#pragma once
// A crown model whose margin, as the crown sees it, is an ellipse of 7 x 9 mm at height 0 (test and
// benchmark helper). It starts at the facial middle and runs over the right side first (the crown's
// contour order); the four extreme points sit at landmarkY. The margin model itself answers
// through these two virtual queries of the crown; each brings the margin model up to date, as the
// real queries do, so the crown's change test sees what a real margin would report.

#include "design/models/Margin.h"
#include "geometry/nurbs/NurbsBasis.h"
#include "geometry/nurbs/NurbsCurve.h"
#include "geometry/vocabulary/Point3.h"
#include "geometry/vocabulary/Point4.h"

#include <cmath>
#include <vector>

namespace KTV::test
{

template <class Base> class OnEllipseMargin : public Base
{
public:
    OnEllipseMargin() : Base(nullptr), m_margin(100) { this->setMargin(&m_margin); }

    NurbsCurve getMarginCurve(int n) override
    {
        m_margin.update();
        const int count = n + marginPointShortfall;
        std::vector<Point4> points;
        for (int i = 0; i < count; ++i)
        {
            const double t = 2.0 * 3.14159265358979323846 * i / (count - 1);
            points.emplace_back(Point3(3.5 * std::sin(t), 0.0, -4.5 * std::cos(t)));
        }
        std::vector<double> knots(static_cast<std::size_t>(count + 3));
        makeClampedUniformKnots(2, knots);
        return NurbsCurve(2, knots, points);
    }

    void getMarginExtremePoints(std::vector<Point3>& out) override
    {
        m_margin.update();
        out = {Point3(0.0, landmarkY, -4.5), Point3(3.5, landmarkY, 0.0), Point3(0.0, landmarkY, 4.5),
               Point3(-3.5, landmarkY, 0.0)};
    }

    Margin& margin() { return m_margin; }

    double landmarkY = 0.0;
    // Control points fewer (negative: more) than asked for.
    int marginPointShortfall = 0;

private:
    Margin m_margin;
};

} // namespace KTV::test
