#pragma once

#include "kvtfields/Clonable.h"
#include "kvtfields/IScalarField.h"
#include "kvtmath3d/Rect.h"

namespace kvt
{

template <int D> class RectDistanceField;

/// The exact signed Euclidean distance to an axis-aligned box: minus the distance to the nearest face
/// inside, the distance to the box outside. The gradient is the outward normal of the nearest face where
/// that is a face (inside, or outside beside exactly one face) and the unit vector from the nearest edge
/// or corner point elsewhere; on an edge or corner of the box itself it is the normalised sum of the
/// normals of the faces meeting there. At the centre a coordinate of 0 counts as the high side, and of
/// equally near faces the lower axis wins.
template <> class RectDistanceField<3> final : public Clonable<IScalarField<3>, RectDistanceField<3>>
{
public:
    using Point = IScalarField<3>::Point;

    explicit RectDistanceField(const Rect<3, double>& i_box) : m_box(i_box) {}

    const Rect<3, double>& GetBox() const { return m_box; }

private:
    double Evaluate_(const Point& i_point) const override;
    EvaluationAndGradient<3> EvaluateWithGradient_(const Point& i_point) const override;

    Rect<3, double> m_box;
};

namespace detail
{
/// The nearest element of a box to a point as a cube element id (bit a: the high side on axis a, bit
/// a + 3: the element spans axis a), the nearest point and the signed distance.
struct NearestRectElement
{
    unsigned element;
    Eigen::Vector3d closest;
    double distance;
};
NearestRectElement FindNearestRectElement(const Rect<3, double>& i_box, const Eigen::Vector3d& i_point);
} // namespace detail

} // namespace kvt
