/*
 * Instantiates the field combinators for three dimensions and builds two selections whose
 * predicate tests a point's distance to a box. Each selection pairs the given field with a second
 * one: a constant infinity, or the AbsoluteScalarField of the same field.
 */
#include <limits>

#include "components/fields/BooleanScalarField.h"
#include "components/fields/NegationScalarField.h"
#include "components/fields/RectDistanceField.h"
#include "components/fields/SelectionScalarField.h"

namespace kvt
{

template class BooleanUnionScalarField<3>;
template class BooleanIntersectionScalarField<3>;
template class RoundedBooleanUnionScalarField<3>;
template class RoundedBooleanSubtractionScalarField<3>;
template class NegationScalarField<3>;
template class ConstantScalarField<3>;
template class AbsoluteScalarField<3>;
template class SelectionScalarField<3>;

SelectionScalarField<3> SelectInsideRect(const IScalarField<3>& i_field, const Rect<3, double>& i_box)
{
    // The predicate captures a shared pointer, so its copies refer to one immutable distance field
    // that outlives this function.
    auto distance = std::make_shared<const RectDistanceField<3>>(i_box);
    return SelectionScalarField<3>(i_field, ConstantScalarField<3>(std::numeric_limits<double>::infinity()),
                                   [distance](const Eigen::Vector3d& i_point)
                                   { return distance->Evaluate(i_point) < 0.0; });
}

SelectionScalarField<3> OutsideRectIsOutside(const IScalarField<3>& i_field, const Rect<3, double>& i_box)
{
    auto distance = std::make_shared<const RectDistanceField<3>>(i_box);
    // Unlike the strict test in SelectInsideRect, this one also accepts a distance of exactly 0.
    return SelectionScalarField<3>(i_field, AbsoluteScalarField<3>(i_field),
                                   [distance](const Eigen::Vector3d& i_point)
                                   { return distance->Evaluate(i_point) <= 0.0; });
}

} // namespace kvt
